#include "core/desktop_db/DesktopDb.h"
#include "TariffRowsFixture.h"
#include "reception/tariff_bulk_ui/BulkControls.h"
#include "reception/tariff_import/DesktopUpdates.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

using namespace clinic;
using namespace clinic::reception;
using reception::catalogue::CatalogueFilter;
using reception::catalogue::ServiceRow;
namespace ti = reception::tariffimport;

namespace {

// The main database on the engine; the desktop file is SQLite under the test's program folder.
class TariffDesktopUpdateTest : public test::TariffRowsTest {
protected:
    void SetUp() override {
        TariffRowsTest::SetUp();
        state.Program_admin = true;
        state.Program_Code_User = 1;
        // Insurer 10, department 1 is listed; insurer 5 holds a row of the same link code.
        add(1, 10, "101", 1000, 2);
        add(2, 10, "ab2", 1500, 0);
        add(3, 10, "103", 2000, 4);
        add(4, 5, "101", 1000, 2);
        // Row 1 carries consumables K units and a subsidy and supplementary share to clear.
        db.exec("UPDATE darmanha SET zarib_k_masraf=2, r_yaraneh=50, r_mokammel=60 WHERE code_darman=1");
        state.Program_Code_User = 7;
    }
    // Fills a desktop table as it arrives from outside the system.
    void desktopTable(const QString& table, const QString& valueColumn, const QList<QVariantList>& rows) {
        const auto side = desktop_db::open(state, desktop_db::Mode::Write);
        ASSERT_TRUE(side);
        desktop_db::ensureTable(*side, table, {"code_ertebat TEXT", valueColumn + " NUMERIC"});
        desktop_db::replaceRows(*side, table, {"code_ertebat", valueColumn}, rows);
    }
};
CLINIC_ON_ENGINES(TariffDesktopUpdateTest);

// Matched by the whole link code, letter case aside ("AB2" finds "ab2"; "10" finds nothing);
// an increase of 1 % applies (the thresholds are those of the update with K, above 0).
TEST_P(TariffDesktopUpdateTest, PricesChangeOnlyMatchedListedRows) {
    desktopTable("tarefeh_jadid", "r_azad", {{"101", 15}, {"AB2", 100000}, {"10", 5}, {"999", 7}});
    const ServiceRow third = row(3), other = row(4);
    reception::tariffbulk::Params x;
    x.k = 1000;
    x.a = 1;
    const ti::DesktopOutcome o = ti::updatePricesFromDesktop(db, state, listed(), 50, x);
    EXPECT_TRUE(o.ran);
    EXPECT_EQ(o.rows, 2);
    EXPECT_TRUE(o.warning.isEmpty());
    EXPECT_EQ(o.message, reception::tariffbulk::msg::Done);

    struct Expect { qint64 code; int azad, bimar, bimeh, takhfif, pezeshk, mabeh, bed; };
    // 15 at 50 %: 8 and 7; +1 % keeps 15 and 7 (15.15, 7.07); K x 2 consumables units.
    // 100000 at 50 %: +1 % gives 101000 and 50500, the difference becomes discount.
    for (const Expect& e : {Expect{1, 15, 8, 7, 0, 15, 2000, 2008}, Expect{2, 101000, 50000, 50500, 500, 100000, 0, 50000}}) {
        SCOPED_TRACE(e.code);
        const ServiceRow s = row(e.code);
        EXPECT_EQ(s.r_azad, Money::whole(e.azad));
        EXPECT_EQ(s.r_bimar, Money::whole(e.bimar));
        EXPECT_EQ(s.r_bimeh, Money::whole(e.bimeh));
        EXPECT_EQ(s.r_takhfif, Money::whole(e.takhfif));
        EXPECT_EQ(s.r_pezeshk, Money::whole(e.pezeshk));
        EXPECT_EQ(s.r_mabeh, Money::whole(e.mabeh));
        EXPECT_EQ(s.r_yaraneh, Money());
        EXPECT_EQ(s.r_mokammel, Money());
        EXPECT_EQ(s.r_bed, Money::whole(e.bed));
        EXPECT_EQ(s.code_user, 7);
    }
    EXPECT_EQ(row(3).values(), third.values());
    EXPECT_EQ(row(3).row_version, third.row_version);
    EXPECT_EQ(row(4).values(), other.values());
}

// Fewer than three desktop rows: the warning, and the update still runs. Prices stay.
TEST_P(TariffDesktopUpdateTest, KUnitsFromAShortTableWarnAndStillRun) {
    desktopTable("Zarib_K_jadid", "zarib_k", {{"101", 2.5}});
    const ServiceRow before = row(1);
    const ti::DesktopOutcome o = ti::updateKFromDesktop(db, state, listed());
    EXPECT_TRUE(o.ran);
    EXPECT_EQ(o.rows, 1);
    EXPECT_EQ(o.warning, ti::msg::DesktopEmpty);
    EXPECT_EQ(o.message, ti::msg::KDone);
    EXPECT_DOUBLE_EQ(row(1).zarib_k, 2.5);
    EXPECT_EQ(row(1).r_azad, before.r_azad);
    EXPECT_EQ(row(1).r_bed, before.r_bed);
    EXPECT_DOUBLE_EQ(row(4).zarib_k, 2);
    EXPECT_DOUBLE_EQ(row(3).zarib_k, 4);
}

// Refusals and an unreachable desktop database write nothing; reading never makes a file.
TEST_P(TariffDesktopUpdateTest, RefusedOrNotConnectedChangesNothing) {
    AppState clerk = state;
    clerk.Program_admin = false;
    reception::tariffbulk::Params x;
    struct Case {
        const char* name;
        std::function<ti::DesktopOutcome()> run;
        QString message;
    };
    const std::vector<Case> cases = {
        {"price not admin", [&] { return ti::updatePricesFromDesktop(db, clerk, listed(), 50, x); },
         reception::tariffbulk::msg::NoRight},
        {"K not admin", [&] { return ti::updateKFromDesktop(db, clerk, listed()); }, reception::tariffbulk::msg::NoRight},
        {"price no insurer", [&] { return ti::updatePricesFromDesktop(db, state, listed(0), 50, x); },
         ti::msg::PriceNeeds},
        {"price no percent", [&] { return ti::updatePricesFromDesktop(db, state, listed(), std::nullopt, x); },
         ti::msg::PriceNeeds},
        {"K no insurer", [&] { return ti::updateKFromDesktop(db, state, listed(0)); }, ti::msg::KNeeds},
        {"price no file", [&] { return ti::updatePricesFromDesktop(db, state, listed(), 50, x); },
         desktop_db::msg::NotConnected},
        {"K no file", [&] { return ti::updateKFromDesktop(db, state, listed()); }, desktop_db::msg::NotConnected},
    };
    const auto before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ti::DesktopOutcome o = c.run();
        EXPECT_FALSE(o.ran);
        EXPECT_EQ(o.message, c.message);
    }
    EXPECT_FALSE(QFile::exists(desktop_db::filePath(state)));

    // A file without the table, and a file that is no database, are not connected either.
    desktopTable("Zarib_K_jadid", "zarib_k", {{"101", 3}});
    EXPECT_EQ(ti::updatePricesFromDesktop(db, state, listed(), 50, x).message, desktop_db::msg::NotConnected);
    QFile::remove(desktop_db::filePath(state));
    {
        QFile junk(desktop_db::filePath(state));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
    }
    EXPECT_EQ(ti::updateKFromDesktop(db, state, listed()).message, desktop_db::msg::NotConnected);
    EXPECT_EQ(snapshot(), before);
}

// A price that is no amount on the last matched row fails after two rows were written:
// the catalogue stays as it was.
TEST_P(TariffDesktopUpdateTest, FailureMidWayLeavesTheCatalogueAsItWas) {
    desktopTable("tarefeh_jadid", "r_azad", {{"101", 15}, {"ab2", 100}, {"103", "12x"}});
    const auto before = snapshot();
    EXPECT_THROW(ti::updatePricesFromDesktop(db, state, listed(), 50, {}), MoneyError);
    EXPECT_EQ(snapshot(), before);

    // K units that are no number stop the update too, rather than turning into 0.
    desktopTable("Zarib_K_jadid", "zarib_k", {{"101", 2}, {"ab2", 3}, {"103", "x1"}});
    EXPECT_THROW(ti::updateKFromDesktop(db, state, listed()), InputError);
    EXPECT_EQ(snapshot(), before);
}

// The tariff window's menu: refused without the administrator flag before any question;
// otherwise the backup warning and question, the short-table warning and the end message.
TEST_P(TariffDesktopUpdateTest, MenuItemsAskAndReport) {
    desktopTable("tarefeh_jadid", "r_azad", {{"101", 15}});
    QWidget window;
    auto* panel = new QHBoxLayout(&window);
    QMenu menu;
    QTabWidget pages;
    auto* percent = new QLineEdit("50", &window);
    percent->setObjectName("E_Default_Darsad");
    QStringList shown;
    int reloads = 0;
    new reception::tariffbulk::BulkControls(&window, state, panel, &menu, &pages, percent,
                                  {[this] { return listed(); }, [&] { ++reloads; },
                                   [&](const QString& t) { shown << t; return true; },
                                   [&](const QString& t) { shown << t; }});
    QAction* prices = menu.findChild<QAction*>("N_Update_From_Access_File");
    QAction* units = menu.findChild<QAction*>("N_Update_K_From_File_Access");
    ASSERT_TRUE(prices && units);
    EXPECT_EQ(prices->text(), QStringLiteral("بروز كردن قيمتها از طريق فايل اكسس"));
    EXPECT_EQ(units->text(), QStringLiteral("بروز كردن ضريب كا از طريق فايل اكسس"));

    state.Program_admin = false;
    prices->trigger();
    EXPECT_EQ(shown, QStringList{reception::tariffbulk::msg::NoRight});
    state.Program_admin = true;
    shown.clear();
    prices->trigger();
    EXPECT_EQ(shown, (QStringList{reception::tariffbulk::msg::Backup, ti::msg::PriceAsk, ti::msg::DesktopEmpty,
                                  reception::tariffbulk::msg::Done}));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(row(1).r_azad, Money::whole(15));

    // An empty percentage gives the update's own message, not a conversion error.
    percent->clear();
    shown.clear();
    prices->trigger();
    EXPECT_EQ(shown.last(), ti::msg::PriceNeeds);
    shown.clear();
    units->trigger();
    EXPECT_EQ(shown, (QStringList{reception::tariffbulk::msg::Backup, ti::msg::KAsk, desktop_db::msg::NotConnected}));
}

}  // namespace
