/*
 * Checks the three repairs that complete or re-mark a member's attendance rows: splitting a night
 * shift at midnight, pairing a lone movement, and turning alternate entries into exits. Each test
 * stores movements for member 5, runs a repair over a date range and compares the day rows as
 * "date time kind" text, where kind 1 is an entry and 2 an exit. The repairs work on the database
 * through the shared state, whose administrator flag and edit right decide whether they may run.
 */
#include "core/errors/InputError.h"
#include "staff/tests/WorkListsFixture.h"
#include "staff/work_lists/NightShiftRepairs.h"
#include "staff/work_lists/WorkLists.h"

using namespace clinic;
using namespace clinic::staff;
using namespace clinic::staff::worklists;

namespace {
class NightShiftRepairsTest : public test::WorkListsTest {
protected:
    void SetUp() override {
        WorkListsTest::SetUp();
        calendar(10);
        staff(5, "Dara");
    }
    // Member 5 over the whole ten-day calendar by default, so a test that seeds days 1 to 5 also
    // runs across empty days.
    RepairRange range(int from = 1, int to = 10) { return {date(from), date(to), 5}; }
};
CLINIC_ON_ENGINES(NightShiftRepairsTest);
}  // namespace

// An exit at 06:30, before hour 7, belongs to the previous evening: the repair closes day 2 at
// 23:59 and reopens day 3 at 00:00. The second run must find the same four rows and add none, so
// repeating a repair cannot double the midnight pair.
TEST_P(NightShiftRepairsTest, NightShiftClosedAtMidnightOnce) {
    move(5, date(2), "22:00");
    move(5, date(3), "06:30", 2);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const RepairResult r = repairBeforeHour(db, state, range(), 7);
        EXPECT_EQ(r.added, run == 0 ? 2 : 0);
        EXPECT_EQ(movements(5), QStringList({date(2) + " 22:00 1", date(2) + " 23:59 2", date(3) + " 00:00 1",
                                             date(3) + " 06:30 2"}));
    }
    // The added rows carry the user and no time-clock mark.
    const Row added = db.first("SELECT code_user_insert, auto_add, insert_time FROM In_Out_Person WHERE saat='23:59'");
    EXPECT_EQ(added.integer("code_user_insert"), 7);
    EXPECT_TRUE(added.value("auto_add").isNull());
    EXPECT_FALSE(added.value("insert_time").isNull());
    // The two days now compute as two pairs.
    const PeriodList list = periodWorkList(db, state, date(2), date(3), 5, false);
    // The evening counts to midnight: the night is 510 minutes, as the pay sheet adds them.
    EXPECT_EQ(list.days[0].timeKarkerd, "2:0");
    EXPECT_EQ(list.days[1].timeKarkerd, "6:30");
    // 22:00 to 23:59 is counted as 120 minutes, not 119, and 00:00 to 06:30 as 390, which together
    // make 510.
    EXPECT_EQ(list.days[0].minuteKarkerd.value_or(0) + list.days[1].minuteKarkerd.value_or(0), 510);
}

// Day 1 is the first calendar day, so the closing 23:59 exit has no day to go to: the 00:00 entry
// is still added, and one message is returned.
TEST_P(NightShiftRepairsTest, NoExitWhenTheCalendarHasNoDayBefore) {
    move(5, date(1), "05:00", 2);
    move(5, date(4), "09:30", 2);   // after the hour: untouched
    const RepairResult r = repairBeforeHour(db, state, range(), 6);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.messages.size(), 1);
    EXPECT_EQ(movements(5), QStringList({date(1) + " 00:00 1", date(1) + " 05:00 2", date(4) + " 09:30 2"}));
}

// Before noon the partner is a 00:00 entry, from noon on a 23:59 exit. The existing row keeps its
// kind, so day 1 ends with two entries. Day 3 already has two movements and is left out of the
// count.
TEST_P(NightShiftRepairsTest, SingleMovementDaysGetTheirMidnightPartner) {
    move(5, date(1), "07:00");
    move(5, date(2), "20:00");
    move(5, date(3), "08:00");
    move(5, date(3), "16:00", 2);
    move(5, date(5), "12:00");   // noon is not before noon
    const RepairResult r = repairSingleMovementDays(db, state, range());
    EXPECT_EQ(r.added, 3);
    EXPECT_EQ(movements(5), QStringList({date(1) + " 00:00 1", date(1) + " 07:00 1", date(2) + " 20:00 1",
                                         date(2) + " 23:59 2", date(3) + " 08:00 1", date(3) + " 16:00 2",
                                         date(5) + " 12:00 1", date(5) + " 23:59 2"}));
}

TEST_P(NightShiftRepairsTest, EverySecondRowOfAnEvenDayBecomesAnExit) {
    // Inserted out of time order: the day is read by time, then id.
    for (const char* t : {"12:00", "08:00", "13:00", "10:00"}) move(5, date(1), t);
    for (const char* t : {"08:00", "12:00", "13:00"}) move(5, date(2), t);   // odd: left alone
    for (int i = 0; i < 10; ++i) move(5, date(3), QString("%1:00").arg(8 + i, 2, 10, QChar('0')));
    move(6, date(1), "08:00");
    move(6, date(1), "09:00");   // another member: outside the range's person
    const RepairResult r = repairSecondMovements(db, state, range());
    // Day 1 has four rows, so 10:00 and 13:00 change; day 3 has ten, so five change. Day 2 adds
    // nothing.
    EXPECT_EQ(r.changed, 2 + 5);
    QStringList expected{date(1) + " 08:00 1", date(1) + " 10:00 2", date(1) + " 12:00 1", date(1) + " 13:00 2",
                         date(2) + " 08:00 1", date(2) + " 12:00 1", date(2) + " 13:00 1"};
    for (int i = 0; i < 10; ++i) expected << date(3) + QString(" %1:00 %2").arg(8 + i, 2, 10, QChar('0')).arg(i % 2 ? 2 : 1);
    EXPECT_EQ(movements(5), expected);
    EXPECT_EQ(movements(6), QStringList({date(1) + " 08:00 1", date(1) + " 09:00 1"}));
}

// Each case breaks one condition and keeps the others valid, so the expected message can come from
// that condition alone.
TEST_P(NightShiftRepairsTest, RefusalsWriteNothing) {
    move(5, date(2), "05:00");
    struct Case {
        const char* name;
        bool admin, editRight;
        RepairRange range;
        QString message;
    } cases[] = {
        {"not an administrator", false, true, range(), msg::repairNoRight()},
        {"no edit right", true, false, range(), msg::repairNoRight()},
        {"short date", true, true, {"1400/7", date(10), 5}, msg::repairRange()},
        {"no person", true, true, {date(1), date(10), 0}, msg::repairRange()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.Program_admin = c.admin;
        if (c.editRight) state.rights.insert("ab_edit_in_out", 1); else state.rights.remove("ab_edit_in_out");
        for (int kind = 0; kind < 3; ++kind) {
            try {
                if (kind == 0) repairBeforeHour(db, state, c.range, 6);
                if (kind == 1) repairSingleMovementDays(db, state, c.range);
                if (kind == 2) repairSecondMovements(db, state, c.range);
                // Reached when a repair returns without throwing; the failure is recorded and the
                // loop goes on to the next kind.
                ADD_FAILURE() << "not refused";
            } catch (const InputError& e) {
                EXPECT_EQ(e.message(), c.message);
            }
        }
        EXPECT_EQ(movements(5).size(), 1);
    }
    // Adding a single row asks for less than the repairs do: the edit right is enough without the
    // administrator flag.
    state.Program_admin = false;
    state.rights.remove("ab_edit_in_out");
    EXPECT_THROW(addMovementRow(db, state, date(2), "23:59", 5, 2), InputError);
    state.rights.insert("ab_edit_in_out", 1);
    addMovementRow(db, state, date(2), "23:59", 5, 2);
    EXPECT_EQ(movements(5), QStringList({date(2) + " 05:00 1", date(2) + " 23:59 2"}));
}
