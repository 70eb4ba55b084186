/*
 * Checks the arithmetic on "HH:MM" texts: adding minutes, deciding whether a slot may be appended
 * at the resulting end, and counting the minutes between two times.
 */
#include "appointments/slots/SlotTime.h"
#include <gtest/gtest.h>

using namespace clinic::appointments;

TEST(SlotTime, PlusMinutesAndWhetherTheEndMayTakeASlot) {
    struct Case { const char* saat; int minutes; const char* end; bool appendable; };
    const Case cases[] = {
        {"22:50", 20, "23:10", true},
        {"09:45", 15, "10:00", true},
        {"10:00", 45, "10:45", true},
        {"08:00", 0, "08:00", true},
        {"23:30", 30, "24:00", false},   // the end of the day takes no slot
        {"23:30", 60, "24:30", false},   // kept as 24:30, not wrapped
        {"23:30", 90, "01:00", false},   // wrapped: would land at the start of the day
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Saat_Plus_Daghigheh(c.saat, c.minutes), c.end) << c.saat << " + " << c.minutes;
        const SlotEnd e = slotEnd(c.saat, c.minutes);
        // slotEnd must give the same text as Saat_Plus_Daghigheh, even where the end is not
        // appendable.
        EXPECT_EQ(e.saat, c.end);
        EXPECT_EQ(e.appendable, c.appendable) << c.saat << " + " << c.minutes;
    }
}

TEST(SlotTime, MinutesBetweenTwoTimes) {
    // An end before the start counts as 0, not as -30.
    EXPECT_EQ(Daghigheh_Bein_Do_Saat("10:30", "10:00"), 0);
    EXPECT_EQ(Daghigheh_Bein_Do_Saat("10:00", "10:00"), 0);
    EXPECT_EQ(Daghigheh_Bein_Do_Saat("09:50", "11:05"), 75);
    // Single digits and a blank time are refused with -1, which cannot be mistaken for midnight's
    // 0.
    EXPECT_EQ(minutesOfDay("7:5"), -1);
    EXPECT_EQ(minutesOfDay("  :  "), -1);
}
