/*
 * Runs computeDay over tables of clock rows and planned hours and compares the status text, worked
 * time, overtime and shortfall, and in the first table leave and mission too, with values worked
 * out by hand. That first table gives each day on its own; the table for shifts over midnight also
 * passes the rows of the neighbouring days. A smaller test between them covers remarks, malformed
 * times and the two time conversions. The cases share nothing but constants, so their order does
 * not matter.
 */
#include "core/errors/InputError.h"
#include "staff/work_lists/DayComputation.h"

#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::staff;
using namespace clinic::staff::worklists;

namespace {

// The names of kinds 3 and 4 (leave, mission) turn up in the expected status texts, those of kinds
// 1 and 2 do not. The spelling, Arabic yeh included, must stay equal to the literals in the cases.
const QHash<int, QString> kNames{{1, "ورود"}, {2, "خروج"}, {3, "مرخصي"}, {4, "ماموريت"}};

// Cases fill this struct by position, so a field added or moved here shifts the meaning of the
// values in each case.
struct DayCase {
    const char* name;
    QList<Movement> rows;
    WorkingHours hours;
    int codeWeek;
    bool holiday;
    // expected
    QString status, timeWorked;
    // Overtime and shortfall are measured at the two ends of the day, not as total worked against
    // total planned. In at 08:10 and out at 15:40 on an 08:00-16:00 day is 10 + 20 = 30 short. In
    // at 07:30 and out at 16:00 is 30 over, even with a two-hour gap that leaves only 390 minutes
    // worked.
    int minutes, overtime, shortfall, leaveMinutes;
    // Hours and minutes come without zero padding, so 120 minutes read "2:0"; a day without a
    // leave pair has an empty text here.
    QString leaveTime;
    int missionMinutes;
    QString missionTime;
};

// The third and fourth values are the Thursday hours. Left blank, they let the daily hours stand
// on Thursday as well.
const WorkingHours kDay{"08:00", "16:00", "", ""};
// The two days of a night worker's shift as the calendar splits them.
const WorkingHours kNight{"22:00", "23:59", "", ""};
// Starts at 00:00, so this half of the night is an ordinary day to the computation: in at 00:00
// and out at 06:30 gives 390 minutes with nothing over or short.
const WorkingHours kMorning{"00:00", "06:30", "", ""};

}  // namespace

TEST(DayComputation, FiguresOfTheDay) {
    // Closes each in-out pair in the status text. A final leave or mission name is preceded by a
    // second one, while an unpaired last row ends in a bare dash.
    const QString two = "  ";
    // A leave pair counts twice: 09:00-11:00 gives 120 minutes of leave and 120 of work, yet the
    // day is still 60 + 300 = 360 short. A mission pair leaves the same shortfall but no work.
    // 23:59 is read as minute 1440, so 22:00-23:59 is 120 minutes, not 119. With week code 5 the
    // Thursday end of 13:00 applies, and leaving at 14:00 is 60 over.
    const DayCase cases[] = {
        {"regular day with late departure", {{"08:00", 1, ""}, {"16:30", 2, ""}}, kDay, 1, false,
         "08:00-16:30" + two, "8:30", 510, 30, 0, 0, "", 0, ""},
        {"late arrival and early departure", {{"08:10", 1, ""}, {"15:40", 2, ""}}, kDay, 1, false,
         "08:10-15:40" + two, "7:30", 450, 0, 30, 0, "", 0, ""},
        {"holiday: the work is overtime", {{"08:10", 1, ""}, {"15:40", 2, ""}}, kDay, 1, true,
         "08:10-15:40" + two, "", 0, 450, 0, 0, "", 0, ""},
        {"odd number of rows", {{"08:00", 1, ""}, {"12:00", 2, ""}, {"13:00", 1, ""}}, kDay, 1, false,
         "08:00-12:00" + two + "13:00-", "00:00", 0, 0, 0, 0, "", 0, ""},
        {"odd day ending in leave", {{"08:00", 1, ""}, {"12:00", 2, ""}, {"13:00", 3, ""}}, kDay, 1, false,
         "08:00-12:00" + two + "13:00-" + incompleteNote() + "مرخصي", "00:00", 0, 0, 0, 0, "", 0, ""},
        {"leave pair counts as leave and as work", {{"09:00", 3, ""}, {"11:00", 3, ""}}, kDay, 1, false,
         "09:00-11:00" + two + two + "مرخصي", "2:0", 120, 0, 360, 120, "2:0", 0, ""},
        {"mission pair is not work", {{"09:00", 4, ""}, {"11:00", 4, ""}}, kDay, 1, false,
         "09:00-11:00" + two + two + "ماموريت", "", 0, 0, 360, 0, "", 120, "2:0"},
        {"mixed last pair is neither leave nor mission", {{"09:00", 1, ""}, {"11:00", 3, ""}}, kDay, 1, false,
         "09:00-11:00" + two + two + "مرخصي", "2:0", 120, 0, 360, 0, "", 0, ""},
        {"thursday hours replace the daily ones", {{"08:00", 1, ""}, {"14:00", 2, ""}}, {"08:00", "16:00", "08:00", "13:00"}, 5, false,
         "08:00-14:00" + two, "6:0", 360, 60, 0, 0, "", 0, ""},
        {"blank thursday hours keep the daily ones", {{"08:00", 1, ""}, {"14:00", 2, ""}}, {"08:00", "16:00", " ", ""}, 5, false,
         "08:00-14:00" + two, "6:0", 360, 0, 120, 0, "", 0, ""},
        {"early arrival, gaps between pairs count neither way",
         {{"07:30", 1, ""}, {"10:00", 2, ""}, {"12:00", 1, ""}, {"16:00", 2, ""}}, kDay, 1, false,
         "07:30-10:00" + two + "12:00-16:00" + two, "6:30", 390, 30, 0, 0, "", 0, ""},
        {"no rows", {}, kDay, 1, false, noMovementStatus(), "00:00", 0, 0, 0, 0, "", 0, ""},
        // A repaired night shift 22:00-06:30: the evening closes at 23:59, which is midnight.
        {"evening of a night shift counts to midnight", {{"22:00", 1, ""}, {"23:59", 2, ""}}, kNight, 1, false,
         "22:00-23:59" + two, "2:0", 120, 0, 0, 0, "", 0, ""},
        {"morning of a night shift", {{"00:00", 1, ""}, {"06:30", 2, ""}}, kMorning, 1, false,
         "00:00-06:30" + two, "6:30", 390, 0, 0, 0, "", 0, ""},
        {"leaving at 23:59 on a day ending at 23:59 is on time", {{"16:00", 1, ""}, {"23:59", 2, ""}},
         {"16:00", "23:59", "", ""}, 1, false, "16:00-23:59" + two, "8:0", 480, 0, 0, 0, "", 0, ""},
        {"leaving at 23:59 on a day ending at 22:00 is two hours over", {{"16:00", 1, ""}, {"23:59", 2, ""}},
         {"16:00", "22:00", "", ""}, 1, false, "16:00-23:59" + two, "8:0", 480, 120, 0, 0, "", 0, ""},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows of the days before and after are left out and so stay at their defaults; these
        // cases depend on the day's own rows alone.
        const DayResult r = computeDay({c.rows, c.hours, c.codeWeek, c.holiday}, kNames);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.timeWorked, c.timeWorked);
        EXPECT_EQ(r.minutesWorked, c.minutes);
        // On a holiday the worked minutes move here: 450 overtime, with minutesWorked 0 and an
        // empty timeWorked.
        EXPECT_EQ(r.overtime, c.overtime);
        EXPECT_EQ(r.shortfall, c.shortfall);
        EXPECT_EQ(r.leaveMinutes, c.leaveMinutes);
        EXPECT_EQ(r.leaveTime, c.leaveTime);
        EXPECT_EQ(r.missionMinutes, c.missionMinutes);
        EXPECT_EQ(r.missionTime, c.missionTime);
    }
}

TEST(DayComputation, RemarksAndBadTimes) {
    const DayResult r = computeDay({{{"08:00", 1, "late bus"}, {"16:00", 2, "done"}}, kDay, 1, false}, kNames);
    // Each remark is put in with a space before it, which is why the joined text begins with one.
    EXPECT_EQ(r.description, " late bus done");
    // A time that is not a time of day stops the computation with its value named.
    for (const QString bad : {"8", "25:00", "08:6", "ab:cd"}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_THROW(computeDay({{{bad, 1, ""}, {"16:00", 2, ""}}, kDay, 1, false}, kNames), InputError);
        // There are no rows here, so the exception can only come from the planned hours: they are
        // checked even on a day without movements.
        EXPECT_THROW(computeDay({{}, {bad, "16:00", "", ""}, 1, false}, kNames), InputError);
    }
    EXPECT_EQ(minutesOfDay("7:05"), 425);
    // The minutes are not padded, so 425 = 7 * 60 + 5 does not give back the "7:05" it was read
    // from.
    EXPECT_EQ(hoursAndMinutes(425), "7:5");
}

// Shifts that run over midnight, and members with the night-shift flag, are measured across
// midnight; day and evening shifts are measured as before. Each case gives the day's rows with
// the rows of the days before and after, which tell whether a night was split at midnight.
TEST(DayComputation, ShiftsAcrossMidnight) {
    const QString two = "  ";
    // An end earlier than the start is what makes a shift run over midnight; no flag is needed for
    // it.
    const WorkingHours night{"22:00", "06:00", "", ""};
    const WorkingHours nightFlagged{"22:00", "06:00", "", "", true};
    const WorkingHours evening{"14:00", "22:00", "", "", true};
    const WorkingHours day{"08:00", "16:00", "", "", true};
    // One row each, so either day is odd by itself. It becomes a pair only when the neighbouring
    // day supplies the other half, and midnight then closes or opens it.
    const QList<Movement> in22{{"22:00", 1, ""}}, out06{{"06:00", 2, ""}};
    struct Case {
        const char* name;
        WorkingHours hours;
        // The neighbours only decide how the day is completed; their minutes are not counted. With
        // an entry at 22:00 the day before, a lone 06:00 exit becomes 00:00-06:00, 360 minutes.
        // Without that entry it stays an incomplete day.
        QList<Movement> before, rows, after;
        QString status, timeWorked;
        // Each half of a night is held against its own end of the shift: in at 21:30 is 30 over,
        // out at 05:00 is 60 short. An evening shift due to end at 22:00 but left at 00:30 gives
        // 120 over on the first day and 30 on the next.
        int minutes, overtime, shortfall;
    } cases[] = {
        // In at 22:00, out at 06:00 the next day: the night is split at midnight, no overtime.
        {"night begins: in at 22:00, out the next morning", night, {}, in22, out06,
         "22:00-24:00" + two, "2:0", 120, 0, 0},
        {"night ends: out at 06:00 after an evening in", night, in22, out06, {}, "00:00-06:00" + two, "6:0", 360, 0, 0},
        {"the flag alone changes nothing for a night", nightFlagged, in22, out06, {}, "00:00-06:00" + two, "6:0", 360, 0, 0},
        {"a night in the middle of a run of nights", night, in22, {{"06:00", 2, ""}, {"22:00", 1, ""}}, out06,
         "00:00-06:00" + two + "22:00-24:00" + two, "8:0", 480, 0, 0},
        {"rows the repair split at midnight", night, {{"22:00", 1, ""}, {"23:59", 2, ""}},
         {{"00:00", 1, ""}, {"06:00", 2, ""}}, {}, "00:00-06:00" + two, "6:0", 360, 0, 0},
        {"early arrival at night is overtime", night, {}, {{"21:30", 1, ""}}, out06, "21:30-24:00" + two, "2:30", 150, 30, 0},
        {"late arrival at night is short", night, {}, {{"22:45", 1, ""}}, out06, "22:45-24:00" + two, "1:15", 75, 0, 45},
        {"late departure in the morning is overtime", night, in22, {{"07:10", 2, ""}}, {}, "00:00-07:10" + two, "7:10", 430, 70, 0},
        {"early departure in the morning is short", night, in22, {{"05:00", 2, ""}}, {}, "00:00-05:00" + two, "5:0", 300, 0, 60},
        // A missing movement leaves the day incomplete, as any odd day.
        {"no exit the next morning", night, {}, in22, {}, "22:00-", "00:00", 0, 0, 0},
        {"no entry the evening before", night, {}, out06, {}, "06:00-", "00:00", 0, 0, 0},
        {"night worker with nothing today", night, in22, {}, {}, noMovementStatus(), "00:00", 0, 0, 0},
        // An evening worker who stays past midnight: the time after midnight is overtime
        // of the evening before, counted on the morning it was worked.
        {"evening shift left at 00:30: the evening", evening, {}, {{"14:00", 1, ""}}, {{"00:30", 2, ""}},
         "14:00-24:00" + two, "10:0", 600, 120, 0},
        {"evening shift left at 00:30: the morning", evening, {{"14:00", 1, ""}}, {{"00:30", 2, ""}}, {},
         "00:00-00:30" + two, "0:30", 30, 30, 0},
        {"evening shift, late and early", evening, {}, {{"14:20", 1, ""}, {"21:00", 2, ""}}, {},
         "14:20-21:00" + two, "6:40", 400, 0, 80},
        {"flagged day worker on an ordinary day", day, {}, {{"07:45", 1, ""}, {"16:10", 2, ""}}, {},
         "07:45-16:10" + two, "8:25", 505, 25, 0},
        {"flagged day worker, missing exit", day, {}, {{"07:45", 1, ""}}, {}, "07:45-", "00:00", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DayResult r = computeDay({c.rows, c.hours, 1, false, c.before, c.after}, kNames);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.timeWorked, c.timeWorked);
        EXPECT_EQ(r.minutesWorked, c.minutes);
        EXPECT_EQ(r.overtime, c.overtime);
        EXPECT_EQ(r.shortfall, c.shortfall);
    }
    // On a holiday the night's work is overtime, as any holiday work.
    const DayResult h = computeDay({in22, night, 1, true, {}, out06}, kNames);
    // Only the part up to midnight, 22:00-24:00, belongs to this day; the six hours after it fall
    // to the next.
    EXPECT_EQ(h.overtime, 120);
    EXPECT_EQ(h.shortfall, 0);
}
