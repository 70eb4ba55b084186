/*
 * Checks the headings and sub-headings that ledger rows are filed under: who may change them, when
 * they are locked, and how each user's ticks become a ledger filter. The fixture builds two
 * headings through the same functions the tests exercise. Ticks are stored per user in the
 * database; tickedChoice turns them into codes, names and a bound condition, and handBack puts
 * that result into the shared state. Refusals come in two forms: a user without administrator
 * rights gets false or 0, while an administrator's invalid change throws InputError.
 */
#include "accounts/headings/Headings.h"
#include "accounts/ledger/Ledger.h"
#include "core/errors/InputError.h"
#include "core/testing/TestDatabase.h"

using namespace clinic;
using namespace clinic::accounts;

namespace {

class HeadingsTest : public test::DbTest {
protected:
    // Administrator rights must be set before the first addHeading, which otherwise returns false.
    // A failed ASSERT here keeps the test body from running on half-built lists.
    void SetUp() override {
        DbTest::SetUp();
        state.Program_admin = true;
        state.Program_Code_User = 1;
        state.Program_Tarikh = "1405/01/15";
        ASSERT_TRUE(accounts::headings::addHeading(db, state, 3, "هزينه"));
        ASSERT_TRUE(accounts::headings::addHeading(db, state, 5, "درآمد"));
        rent = accounts::headings::addSubHeading(db, state, 3, "اجاره");
        power = accounts::headings::addSubHeading(db, state, 3, "برق");
        fees = accounts::headings::addSubHeading(db, state, 5, "ويزيت");
    }
    // Codes returned by addSubHeading: rent and power lie under heading 3, fees under heading 5. 0
    // is the refusal value, so it cannot be a real code.
    qint64 rent = 0, power = 0, fees = 0;
};
CLINIC_ON_ENGINES(HeadingsTest);

TEST_P(HeadingsTest, OnlyAdministratorsChangeTheListsAndSilently) {
    // A copy, so that the fixture's own state keeps its administrator rights.
    AppState clerk = state;
    clerk.Program_admin = false;
    EXPECT_FALSE(accounts::headings::addHeading(db, clerk, 9, "x"));
    EXPECT_FALSE(accounts::headings::editHeading(db, clerk, 3, 0, 3, "x"));
    EXPECT_FALSE(accounts::headings::deleteHeading(db, clerk, 3, 0));
    EXPECT_EQ(accounts::headings::addSubHeading(db, clerk, 3, "x"), 0);
    EXPECT_FALSE(accounts::headings::editSubHeading(db, clerk, rent, 0, "x"));
    EXPECT_FALSE(accounts::headings::deleteSubHeading(db, clerk, rent, 0));
    // Return values alone would not show a partial change, so the stored lists are compared with
    // the set-up as well.
    const Rows heads = accounts::headings::headingRows(db);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].text("name_babat"), "هزينه");
    EXPECT_EQ(accounts::headings::subHeadingRows(db, 3).size(), 2u);
}

TEST_P(HeadingsTest, HeadingsCarriedByLedgerRowsStay) {
    // Code 3 is already taken, and 0 is not accepted as a heading code.
    EXPECT_THROW(accounts::headings::addHeading(db, state, 3, "dup"), InputError);
    EXPECT_THROW(accounts::headings::addHeading(db, state, 0, "zero"), InputError);

    // One row carrying heading 3 and its sub-heading rent is enough to block deleting either of
    // them, and also changing code 3 to 4, which would leave the row pointing at a code that is
    // gone.
    LedgerRow row;
    row.codeTafzil = "10";
    row.bed = Money::whole(5);
    row.codeBabat = 3;
    row.codeBabatItem = rent;
    appendLedgerRow(db, state, row);
    EXPECT_THROW(accounts::headings::deleteSubHeading(db, state, rent, 0), InputError);
    EXPECT_THROW(accounts::headings::deleteHeading(db, state, 3, 0), InputError);
    EXPECT_THROW(accounts::headings::editHeading(db, state, 3, 0, 4, "x"), InputError);
    EXPECT_EQ(accounts::headings::subHeadingRows(db, 3).size(), 2u);

    // An unused heading goes with its sub-headings and their ticks.
    accounts::headings::toggleTick(db, 1, fees);
    EXPECT_TRUE(accounts::headings::deleteHeading(db, state, 5, 0));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM babat_item WHERE code_babat=5").toLongLong(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM babat_item_tick").toLongLong(), 0);
    // Renaming keeps the code the ledger rows carry.
    EXPECT_TRUE(accounts::headings::editHeading(db, state, 3, 0, 3, " هزينه ها "));
    // The name was passed with a space at both ends and is stored trimmed.
    EXPECT_EQ(accounts::headings::headingRows(db)[0].text("name_babat"), "هزينه ها");
}

TEST_P(HeadingsTest, TicksArePerUserAndFilterNeedsTwo) {
    // User 1 ticks two sub-headings of different headings; user 2 only one.
    accounts::headings::toggleTick(db, 1, rent);
    accounts::headings::toggleTick(db, 1, fees);
    accounts::headings::toggleTick(db, 2, power);

    const auto mine = accounts::headings::tickedChoice(db, 1);
    EXPECT_TRUE(mine.message.isEmpty());
    EXPECT_EQ(mine.codes, (std::vector<qint64>{rent, fees}));
    // The filter binds the codes, never pastes them into its text.
    EXPECT_EQ(mine.sqlWhere.values(), (QVariantList{rent, fees}));
    EXPECT_FALSE(mine.sqlWhere.joined().contains(QString::number(fees)));
    // Every name is followed by the separator, the last one too.
    EXPECT_EQ(mine.names, "اجاره - ويزيت - ");

    // With a single tick the choice holds just the message; codes, condition and names stay empty,
    // so a caller cannot filter by half a choice.
    const auto theirs = accounts::headings::tickedChoice(db, 2);
    EXPECT_EQ(theirs.message, accounts::headings::tooFewTicksText());
    EXPECT_TRUE(theirs.codes.empty());
    EXPECT_TRUE(theirs.sqlWhere.isEmpty());
    EXPECT_TRUE(theirs.names.isEmpty());

    // A second toggle takes the tick away; the other user's ticks are untouched.
    accounts::headings::toggleTick(db, 1, fees);
    EXPECT_FALSE(accounts::headings::tickedChoice(db, 1).message.isEmpty());
    // User 2 sees heading 3's rows with power ticked and rent not, although user 1 still has rent
    // ticked.
    const Rows shown = accounts::headings::subHeadingRowsTicked(db, 2, 3);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].integer("selected"), 0);
    EXPECT_EQ(shown[1].integer("selected"), 1);

    // The hand-back replaces an earlier choice, also with nothing.
    state.headings.Sql_Where_Babat_Item_Entekhabi.equal("code_babat_item", 1);
    state.headings.Name_Babat_Item_Entekhabi = "old";
    // User 1 is down to one tick, so the choice is empty. Handing it back must clear the old
    // condition and name, or the ledger would go on being filtered by the earlier choice.
    accounts::headings::handBack(state, accounts::headings::tickedChoice(db, 1));
    EXPECT_TRUE(state.headings.Sql_Where_Babat_Item_Entekhabi.isEmpty());
    EXPECT_EQ(state.headings.Name_Babat_Item_Entekhabi, "");
}

}  // namespace
