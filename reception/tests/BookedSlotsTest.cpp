/*
 * Checks how bookedPerDay counts the bookings in vaght_dehi for a list of days, with and without
 * its timed-only flag.
 */
#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"
#include "reception/slots/Slots.h"

#include <gtest/gtest.h>

using namespace clinic;

namespace {

class BookedSlotsTest : public test::DbTest {};
CLINIC_ON_ENGINES(BookedSlotsTest);

// A cancelled booking keeps its patient's code, but no one is coming: the days' counts
// are of live bookings only, timed or not.
TEST_P(BookedSlotsTest, CancelledBookingsAreNotCounted) {
    // This suite doesn't use the admission fixture, so it sets up the table itself, with the
    // columns the test fills.
    schema::ensureTable(db, "vaght_dehi", {"id {ID}", "tarikh VARCHAR(10)", "saat VARCHAR(5)", "code_bimar INTEGER",
                                           "canceli INTEGER"});
    struct Slot { const char* day; const char* time; int patient; QVariant cancelled; };
    const Slot booked[] = {
        {"1405/02/11", "09:00", 5, 0},  {"1405/02/11", "00:00", 6, 0}, {"1405/02/11", "10:00", 7, 1},
        {"1405/02/11", "11:00", 0, 0},  {"1405/02/12", "09:00", 8, 1},
    };
    for (const Slot& s : booked)
        db.exec("INSERT INTO vaght_dehi (tarikh, saat, code_bimar, canceli) VALUES (?,?,?,?)",
                {s.day, s.time, s.patient, s.cancelled});
    const QStringList days{"1405/02/11", "1405/02/12"};
    auto all = reception::slotlist::bookedPerDay(db, days, false);
    // Only the 09:00 and 00:00 rows count: 10:00 is cancelled and 11:00 has patient code 0.
    EXPECT_EQ(all.value("1405/02/11"), 2);
    // A day with nothing to count has no entry at all, so callers need a default.
    EXPECT_FALSE(all.contains("1405/02/12"));
    auto timed = reception::slotlist::bookedPerDay(db, days, true);
    // The 00:00 booking counts as untimed and drops out.
    EXPECT_EQ(timed.value("1405/02/11"), 1);
}

}  // namespace
