/*
 * Calls the cash book's functions directly on the database, without a window. A row comes from
 * newRow or readRow, is changed in memory and goes to saveRow, which adds or edits it and returns
 * its key; deleteRow, search and list are checked against rows stored by the fixture. An edit
 * carries the version it was read with, so a row changed in between is refused. The tests change
 * the session, its rights and the clock between calls, so the order of those steps decides what
 * each save is stamped with.
 */
#include "accounts/tests/CashBookFixture.h"
#include "core/db/Stamp.h"
#include "core/errors/InputError.h"

using namespace clinic;
using namespace clinic::accounts;
using accounts::cashbook::CashRow;
using accounts::cashbook::Filter;

namespace {

class CashBookTest : public test::CashBookFixture {};
CLINIC_ON_ENGINES(CashBookTest);

TEST_P(CashBookTest, RowIsAddedEditedAndDeletedWhole) {
    // newRow takes the date, user and shift from the session and starts with heading 1 and two
    // zero amounts.
    CashRow row = accounts::cashbook::newRow(state);
    EXPECT_EQ(row.tarikh, "1405/02/10");
    EXPECT_EQ(row.codeUser, 4);
    EXPECT_EQ(row.codeShift, 1);
    EXPECT_EQ(row.codeBabat, 1);
    EXPECT_TRUE(row.bed.isZero() && row.bes.isZero());

    row.sharh = "نان و چاي";
    row.bed = Money::parse("125000.5");
    const qint64 id = accounts::cashbook::saveRow(db, state, row);
    // The edit further down works on this reading and not on row, because the reading carries the
    // stored key and version.
    CashRow stored = accounts::cashbook::readRow(db, id);
    EXPECT_EQ(stored.bed, Money::parse("125000.5"));
    EXPECT_EQ(stored.sharh, "نان و چاي");
    const Row times = db.first("SELECT insert_time, edit_time FROM hesab_sandogh WHERE id=?", {id});
    EXPECT_EQ(dateTimeOf(times.value("insert_time")), QDateTime(QDate(2026, 4, 30), QTime(11, 0)));
    // An empty edit_time marks a row that has not been edited since it was added.
    EXPECT_TRUE(times.value("edit_time").isNull());

    // Another user edits it in the evening shift: the adding user stays, the edit is stamped.
    state.Program_Code_User = 5;
    // User and clock both move before the save, so the stamps can be told apart: user 4 and 11:00
    // belong to the add, 18:30 to the edit. The shift is an ordinary field of the row and does
    // change.
    Clock::setNow(QDateTime(QDate(2026, 4, 30), QTime(18, 30)));
    stored.bes = Money::parse("7000");
    stored.codeShift = 2;
    EXPECT_EQ(accounts::cashbook::saveRow(db, state, stored), id);
    const Row after = db.first("SELECT * FROM hesab_sandogh WHERE id=?", {id});
    EXPECT_EQ(after.integer("code_user"), 4);
    EXPECT_EQ(after.integer("code_shift"), 2);
    EXPECT_EQ(Money::fromVariant(after.value("bes")), Money::parse("7000"));
    EXPECT_EQ(dateTimeOf(after.value("edit_time")), QDateTime(QDate(2026, 4, 30), QTime(18, 30)));
    EXPECT_EQ(dateTimeOf(after.value("insert_time")), QDateTime(QDate(2026, 4, 30), QTime(11, 0)));

    // Without a version, deleting a row that is already gone is no error: the first call returns
    // true and the second false.
    EXPECT_TRUE(accounts::cashbook::deleteRow(db, state, id));
    EXPECT_FALSE(accounts::cashbook::deleteRow(db, state, id));
    EXPECT_EQ(count(), 0);
    // Saving an edit of a row deleted meanwhile is not reported as saved.
    EXPECT_THROW(accounts::cashbook::saveRow(db, state, stored), InputError);
    // Had the save turned into an insert when it found no row to edit, the count would be 1 here.
    EXPECT_EQ(count(), 0);
}

TEST_P(CashBookTest, ChangeOverAnotherWorkstationsEditIsRefused) {
    const qint64 id = put("1405/02/10", 4, 1, "100", "0", "first");
    // Two readings of the same version stand for two workstations. One connection is enough,
    // because the conflict is found by comparing versions.
    CashRow mine = accounts::cashbook::readRow(db, id);
    CashRow theirs = accounts::cashbook::readRow(db, id);
    theirs.sharh = "theirs";
    accounts::cashbook::saveRow(db, state, theirs);

    mine.sharh = "mine";
    EXPECT_THROW(accounts::cashbook::saveRow(db, state, mine), StaleRowError);
    // Given a version, deleteRow refuses as well, so a row that someone else has changed is not
    // deleted unseen.
    EXPECT_THROW(accounts::cashbook::deleteRow(db, state, id, mine.version), StaleRowError);
    EXPECT_EQ(accounts::cashbook::readRow(db, id).sharh, "theirs");

    // Read again, the same change goes through and moves the version on.
    mine = accounts::cashbook::readRow(db, id);
    mine.sharh = "mine";
    accounts::cashbook::saveRow(db, state, mine);
    EXPECT_EQ(accounts::cashbook::readRow(db, id).sharh, "mine");
    // The save just before moved the stored version on but left mine.version as it was read. A
    // caller has to read the row again after its own save before it can delete with a version.
    EXPECT_THROW(accounts::cashbook::deleteRow(db, state, id, mine.version), StaleRowError);
    EXPECT_TRUE(accounts::cashbook::deleteRow(db, state, id, accounts::cashbook::readRow(db, id).version));
    EXPECT_EQ(count(), 0);
}

TEST_P(CashBookTest, RefusedChangesWriteNothing) {
    const qint64 existing = put("1405/02/10", 4, 1, "100", "0", "kept");
    struct Case {
        const char* name;
        const char* rightTaken;   // nullptr: all rights held
        std::function<void()> act;
    };
    // The row is read when the act runs, so its version is current and the right that was taken
    // away is the one reason for the refusal.
    auto edited = [&] {
        CashRow r = accounts::cashbook::readRow(db, existing);
        r.sharh = "changed";
        accounts::cashbook::saveRow(db, state, r);
    };
    // Returns the act instead of running it, with both texts copied into the inner lambda, since
    // the parameters are gone by the time the case is tried.
    auto added = [&](const char* tarikh, const char* bed) {
        return [this, tarikh, bed] {
            // The row is built by hand because newRow is refused without the insert right, which
            // would hide the check in saveRow itself.
            CashRow r;
            r.tarikh = tarikh;
            r.bed = Money::parse(bed);
            r.codeUser = 4;
            accounts::cashbook::saveRow(db, state, r);
        };
    };
    const Case cases[] = {
        {"add without insert right", "ab_insert_darman", added("1405/02/10", "5")},
        {"new row without insert right", "ab_insert_darman", [&] { accounts::cashbook::newRow(state); }},
        {"edit without edit right", "ab_edit_darman", edited},
        {"delete without its own right", "ab_del_sandogh", [&] { accounts::cashbook::deleteRow(db, state, existing); }},
        {"search without report right", "ab_report_darman", [&] { accounts::cashbook::search(db, state, {}); }},
        {"date not a day", nullptr, added("1405/13/40", "5")},
        {"negative amount", nullptr, added("1405/02/10", "-5")},
    };
    for (const Case& c : cases) {
        const auto saved = state.rights;
        // A right that is not in the map counts as not held, so removing its entry is enough.
        if (c.rightTaken) state.rights.remove(c.rightTaken);
        EXPECT_THROW(c.act(), InputError) << c.name;
        // Put back before the next case, so that a case without a right to take runs with all of
        // them.
        state.rights = saved;
        // The count would show a row that was added or deleted, and the description below one that
        // was edited.
        EXPECT_EQ(count(), 1) << c.name;
        EXPECT_EQ(accounts::cashbook::readRow(db, existing).sharh, "kept") << c.name;
    }
    // Delete needs its own right, not the reception delete right.
    state.rights.remove("ab_del_sandogh");
    state.rights["ab_del_darman"] = 1;
    EXPECT_THROW(accounts::cashbook::deleteRow(db, state, existing), InputError);
}

TEST_P(CashBookTest, SearchBindsEachBoxAndOrdersByDateThenKey) {
    // The keys rise as a, b, c, d but the dates do not: b and c share the 10th, a is on the 11th
    // and d on the 12th. Date first and key second gives b, c, a, d, which neither order alone
    // would prove.
    const qint64 a = put("1405/02/11", 4, 1, "10", "0", "taxi");
    const qint64 b = put("1405/02/10", 4, 2, "0", "20", "50% off O'Brien");
    const qint64 c = put("1405/02/10", 5, 1, "30", "0", "paper", 2);
    const qint64 d = put("1405/02/12", 6, 1, "0", "40", "water");
    struct Case {
        const char* name;
        Filter f;
        std::vector<qint64> expected;
    };
    // The Filter values stand for user, shift, heading, description, From and To; 0 or an empty
    // text leaves that box out. The spaces round the From date must not keep it from matching.
    const Case cases[] = {
        {"every box empty", {}, {b, c, a, d}},
        {"only To: exactly that date", {0, 0, 0, "", "", "1405/02/11"}, {a}},
        {"only From: exactly that date", {0, 0, 0, "", " 1405/02/10 ", ""}, {b, c}},
        {"both dates inclusive", {0, 0, 0, "", "1405/02/10", "1405/02/11"}, {b, c, a}},
        {"user without shift: all shifts", {4, 0, 0, "", "", ""}, {b, a}},
        {"user and shift", {4, 2, 0, "", "", ""}, {b}},
        {"heading", {0, 0, 2, "", "", ""}, {c}},
        {"description part with quote and percent", {0, 0, 0, "% off O'B", "", ""}, {b}},
        {"a quote is a value, not SQL", {0, 0, 0, "' OR 1=1 --", "", ""}, {}},
    };
    for (const Case& k : cases) EXPECT_EQ(ids(accounts::cashbook::search(db, state, k.f)), k.expected) << k.name;

    // Names: an inactive user's name is not shown; heading and shift names are.
    db.exec("INSERT INTO babat (code_babat, name_babat) VALUES (1, 'Sundry'), (2, 'Stationery')");
    // With no filter the rows come as b, c, a, d, so rows[1] is c, of user 5 with heading 2, and
    // rows[3] is d, of the inactive user 6.
    const Rows rows = accounts::cashbook::list(db, {});
    EXPECT_EQ(rows[1].text("Name_User"), "Reza");
    EXPECT_EQ(rows[1].text("Name_Babat"), "Stationery");
    EXPECT_FALSE(rows[1].text("name_shift").isEmpty());
    EXPECT_TRUE(rows[3].text("Name_User").isEmpty());
}

TEST_P(CashBookTest, OpeningListIsTodaysRowsOfThisUserAndShift) {
    EXPECT_TRUE(accounts::cashbook::list(db, accounts::cashbook::openingFilter(state)).empty());
    EXPECT_TRUE(accounts::cashbook::openingCaption(0).endsWith("0"));
    // The three rows after this one each differ from it in a single point, the shift, the user or
    // the date, so a filter that lost one of its conditions would return an extra row.
    const qint64 mine = put("1405/02/10", 4, 1, "10", "0");
    put("1405/02/10", 4, 2, "10", "0");
    put("1405/02/10", 5, 1, "10", "0");
    put("1405/02/09", 4, 1, "10", "0");
    EXPECT_EQ(ids(accounts::cashbook::list(db, accounts::cashbook::openingFilter(state))), std::vector<qint64>{mine});

    // With no shift chosen the window opens on this user's rows of shift 0 alone.
    state.Program_Code_Shift = 0;
    // In a search, shift 0 means all shifts, but in the opening list it is a shift of its own: the
    // rows of shifts 1 and 2 stored above have to stay out.
    const qint64 noShift = put("1405/02/10", 4, 0, "10", "0");
    EXPECT_EQ(ids(accounts::cashbook::list(db, accounts::cashbook::openingFilter(state))), std::vector<qint64>{noShift});
}

}  // namespace
