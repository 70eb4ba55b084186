/*
 * Checks the commands that reprice many tariff rows at once, first by calling them directly and at
 * the end through their menu and input boxes. Each command takes the listed rows and returns an
 * outcome that tells whether it ran and what to say. The tests compare rows or whole snapshots
 * before and after, because a refused or failed command must leave nothing behind. The fixture's
 * four rows are the base of every expected amount.
 */
#include "TariffRowsFixture.h"
#include "reception/tariff_bulk_ui/BulkControls.h"
#include "reception/tariff_bulk/TariffBulk.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>


using namespace clinic;
using namespace clinic::reception;
using reception::catalogue::CatalogueFilter;
using reception::catalogue::ServiceRow;

namespace {

// Row 4 belongs to another insurer and serves as the control that a command on insurer 10 must not
// reach.
class TariffBulkCommandsTest : public test::TariffRowsTest {
protected:
    void SetUp() override {
        TariffRowsTest::SetUp();
        // The rows are added as user 1 and the tests then act as user 7, so a row that carries 7
        // must have been stamped by the command.
        state.Program_Code_User = 1;
        state.Program_admin = true;
        // Insurer 10, department 1: three listed rows; insurer 5 holds a row no command may touch.
        add(1, 10, "101", 1000, 2);
        add(2, 10, "102", 1500, 0);
        add(3, 10, "103", 2000, 4);
        add(4, 5, "101", 1000, 2);
        state.Program_Code_User = 7;
    }
};
CLINIC_ON_ENGINES(TariffBulkCommandsTest);

TEST_P(TariffBulkCommandsTest, CommandWritesEveryListedRowStampedAndNoOther) {
    reception::tariffbulk::Params x;
    x.k = 1000;
    x.p = 30;
    // Copies taken before the command: the whole control row, and the version of each listed row,
    // which has to grow.
    const ServiceRow other = row(4);
    std::map<qint64, qint64> version;
    for (qint64 c : {1, 2, 3}) version[c] = row(c).row_version;
    const reception::tariffbulk::Outcome o = reception::tariffbulk::updateWithK(db, state, listed(), x);
    EXPECT_TRUE(o.ran);
    EXPECT_EQ(o.message, reception::tariffbulk::msg::Done);
    // Priced from K where the row has K units; the row without units keeps its price but
    // gets its discount and payable recomputed; all three are stamped.
    EXPECT_EQ(row(1).r_azad, Money::whole(2000));
    // Row 1 has 2 units, so 2 * 1000 = 2000, of which the patient's 30 percent is 600. Row 3 has 4
    // units, so 4000, of which the insurer's 70 percent is 2800.
    EXPECT_EQ(row(1).r_bimar, Money::whole(600));
    EXPECT_EQ(row(3).r_bimeh, Money::whole(2800));
    EXPECT_EQ(row(2).r_azad, Money::whole(1500));
    EXPECT_EQ(row(2).r_takhfif, Money());
    EXPECT_EQ(row(2).r_bed, Money::whole(1500));
    for (qint64 c : {1, 2, 3}) {
        EXPECT_EQ(row(c).code_user, 7) << c;
        EXPECT_GT(row(c).row_version, version[c]) << c;
    }
    EXPECT_EQ(row(4).values(), other.values());
    EXPECT_EQ(row(4).row_version, other.row_version);
}

TEST_P(TariffBulkCommandsTest, FailureOnOneRowLeavesTheCatalogueAsItWas) {
    // K units so large that the price does not fit the money type: the third row fails
    // after two rows were written.
    db.exec("UPDATE darmanha SET zarib_k=? WHERE code_darman=3", {1e12});
    // Taken after the oversized value is stored, so that the comparison covers the command's own
    // writes and not the preparation.
    const auto before = snapshot();
    reception::tariffbulk::Params x;
    x.k = 1000;
    // The error must reach the caller; an outcome that merely reported failure would not satisfy
    // this test.
    EXPECT_THROW(reception::tariffbulk::updateWithK(db, state, listed(), x), MoneyError);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(TariffBulkCommandsTest, RefusalsWriteNothing) {
    reception::tariffbulk::Params x;
    // Values that the commands accept, so that each case is refused for the one thing it changes.
    x.q = 10;
    x.b = 1000;
    AppState clerk = state;
    clerk.Program_admin = false;
    // A listing with neither insurer nor department.
    const auto none = listed(0, 0);
    struct Refusal {
        const char* name;
        std::function<reception::tariffbulk::Outcome()> run;
        QString message;
    };
    // An empty message marks a refusal that says nothing, as for a yearly factor of exactly 1,
    // while 0 gets a text. The link case runs as the clerk and is refused for its missing
    // department, since that command asks for no administrator.
    const std::vector<Refusal> cases = {
        {"K not admin", [&] { return reception::tariffbulk::updateWithK(db, clerk, listed(), x); }, {}},
        {"K no insurer", [&] { return reception::tariffbulk::updateWithK(db, state, none, x); }, reception::tariffbulk::msg::ChooseInsurer},
        {"yearly no insurer", [&] { return reception::tariffbulk::raiseYearly(db, state, none, x); },
         reception::tariffbulk::msg::ChooseInsurer},
        {"yearly not admin", [&] { return reception::tariffbulk::raiseYearly(db, clerk, listed(), x); }, reception::tariffbulk::msg::NoRight},
        {"yearly below 1", [&] { auto y = x; y.q = 0; return reception::tariffbulk::raiseYearly(db, state, listed(), y); },
         reception::tariffbulk::msg::YearNeedsPercent},
        {"yearly 1", [&] { auto y = x; y.q = 1; return reception::tariffbulk::raiseYearly(db, state, listed(), y); }, {}},
        {"split no percent", [&] { return reception::tariffbulk::resplit(db, state, listed(), std::nullopt); },
         reception::tariffbulk::msg::SplitNeedsPercent},
        {"split not admin", [&] { return reception::tariffbulk::resplit(db, clerk, listed(), 50); }, reception::tariffbulk::msg::NoRight},
        {"round not admin", [&] { return reception::tariffbulk::roundPayable(db, clerk, listed(), 1000); },
         reception::tariffbulk::msg::NoRight},
        {"link no department", [&] { return reception::tariffbulk::updateFromLinkList(db, clerk, listed(10, 0), 50); },
         reception::tariffbulk::msg::LinkNeeds},
    };
    const auto before = snapshot();
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        const reception::tariffbulk::Outcome o = c.run();
        EXPECT_FALSE(o.ran);
        EXPECT_EQ(o.message, c.message);
    }
    // One snapshot covers all the cases, so a write by any of them fails here; the trace above
    // names the case for the outcome checks alone.
    EXPECT_EQ(snapshot(), before);
}

TEST_P(TariffBulkCommandsTest, LinkListPricesMatchedRowsOnlyAndNeedsNoAdministrator) {
    // "1010" comes before "1011" in link-code order; nothing begins with "103".
    db.exec("INSERT INTO list_code_ertebat (code_ertebat, name_darman, r_azad) VALUES"
            " ('1011', 'b', 25), ('1010', 'a', 15), ('1020', 'c', 3000), ('9', 'd', 1)");
    const ServiceRow untouched = row(3);
    state.Program_admin = false;
    const reception::tariffbulk::Outcome o = reception::tariffbulk::updateFromLinkList(db, state, listed(), 50);
    EXPECT_TRUE(o.ran);
    EXPECT_EQ(o.rows, 2);
    // Code 101 begins both 1010 and 1011. The lower code wins with 15, although 1011 with 25 was
    // inserted first.
    EXPECT_EQ(row(1).r_azad, Money::whole(15));
    // Half of 15 is 7.5, which goes up to 8 for the patient; the insurer gets the remaining 7, so
    // the shares still add up to the price.
    EXPECT_EQ(row(1).r_bimar, Money::whole(8));
    EXPECT_EQ(row(1).r_bimeh, Money::whole(7));
    EXPECT_EQ(row(1).r_bed, Money::whole(1000));   // the payable stays
    EXPECT_EQ(row(2).r_azad, Money::whole(3000));
    EXPECT_EQ(row(3).values(), untouched.values());
}

TEST_P(TariffBulkCommandsTest, RoundingGivesNoEndMessage) {
    db.exec("UPDATE darmanha SET r_bimeh=?, r_bimar=0 WHERE code_darman=3", {Money::whole(700).toVariant()});
    const reception::tariffbulk::Outcome o = reception::tariffbulk::roundPayable(db, state, listed(), 1000);
    // The empty text is no sign of refusal here, as some refusals are silent too; ran is what
    // tells them apart.
    EXPECT_TRUE(o.ran);
    EXPECT_TRUE(o.message.isEmpty());
    EXPECT_EQ(row(3).r_bed, Money::whole(2000));
    EXPECT_EQ(row(3).r_mabeh, Money::whole(700));
}

TEST_P(TariffBulkCommandsTest, MenuCommandReadsTheBoxesAndAsksBeforeWriting) {
    QWidget window;
    auto* panel = new QHBoxLayout(&window);
    QMenu menu;
    QTabWidget pages;
    auto* percent = new QLineEdit("30", &window);
    percent->setObjectName("E_Default_Darsad");
    // Collects the questions and the plain notices in one list, so their order can be checked
    // together.
    QStringList shown;
    bool answer = false;
    int reloads = 0;
    // The callbacks supply the listed rows, count reloads, answer questions with the current value
    // of answer and record notices.
    new reception::tariffbulk::BulkControls(&window, state, panel, &menu, &pages, percent,
                                  {[this] { return listed(); }, [&] { ++reloads; },
                                   [&](const QString& t) { shown << t; return answer; },
                                   [&](const QString& t) { shown << t; }});
    // Clears the texts before triggering, so each check sees those of one command. A missing
    // action ends this lambda, not the test.
    auto run = [&](const char* item) {
        QAction* a = menu.findChild<QAction*>(item);
        ASSERT_TRUE(a) << item;
        shown.clear();
        a->trigger();
    };
    auto* k = window.findChild<QLineEdit*>("E_K");
    ASSERT_TRUE(k);
    EXPECT_EQ(k->text(), "0");
    const auto before = snapshot();

    k->setText("1000");
    run("N_Update_Price_With_K");   // answered no
    EXPECT_EQ(shown, (QStringList{reception::tariffbulk::msg::Backup, reception::tariffbulk::msg::KInfo, reception::tariffbulk::msg::KAsk}));
    // With the answer now yes, the malformed number is the only thing left that can stop the
    // command.
    answer = true;
    k->setText("1000x");
    run("N_Update_Price_With_K");   // a box that is no whole number stops it
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(reloads, 0);

    k->setText("1000");
    run("N_Update_Price_With_K");
    EXPECT_EQ(shown.last(), reception::tariffbulk::msg::Done);
    // The two stopped runs did not reload the list; the one that wrote did so once.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(row(1).r_bimar, Money::whole(600));

    // An empty patient percentage is refused, not read as 0.
    percent->clear();
    // A new baseline, since the K command has just changed the prices; neither percentage command
    // below may alter it.
    const auto priced = snapshot();
    run("N_Update_Bimar_and_Bimeh_with_r_azad");
    EXPECT_EQ(shown.last(), reception::tariffbulk::msg::SplitNeedsPercent);
    run("N_Update_Ghimat_With_Darsad");
    EXPECT_EQ(snapshot(), priced);
}

}  // namespace
