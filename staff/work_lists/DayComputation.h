#pragma once
// The work of one staff member on one day, computed from that day's attendance rows and the
// member's working hours: time worked, overtime, time short, leave and mission. A pure
// function: the lists read the rows, hand them here and keep the answers in their own
// per-run model (WorkModel.h); nothing is written back to the calendar or the party rows.
#include <QHash>
#include <QList>
#include <QString>

namespace clinic::staff::worklists {

// Kinds of movement (table Noa_In_Out).
namespace kind {
inline constexpr int Entry = 1, Exit = 2, Leave = 3, Mission = 4;
}

// One attendance row, in the day's order (saat, id).
struct Movement {
    QString saat;    // "HH:MM"
    int kind = kind::Entry;
    QString sharh;   // remark
};

// A member's working hours as the party row holds them ("HH:MM"); the Thursday pair
// (weekday code 5) replaces the daily one when not blank. nightShift: the member's night-shift
// flag (moshtari.shift_shab).
struct WorkingHours {
    QString start, end;
    QString start5, end5;
    bool nightShift = false;
};

// A shift that runs over midnight (hours such as 22:00-06:00, or any member with the
// night-shift flag) is measured across midnight. A calendar day then holds two parts: the
// morning, where the night that began the day before ends (expected from 00:00 to the end
// hour; for hours that end the same day, a morning row is time past the shift's end), and the
// rest of the day, where the next night begins (expected from the start hour to midnight).
// The rows before the middle of the hours off duty are the morning's. A night whose movements
// were not split at midnight (in at 22:00, out at 06:00 the next day) is split here: the
// evening's open entry closes at midnight when the next morning's exit is open too, and that
// morning opens at 00:00. The neighbouring days' rows tell which nights are open.
struct DayInput {
    QList<Movement> rows;
    WorkingHours hours;
    int codeWeek = 0;
    bool holiday = false;
    QList<Movement> dayBefore, dayAfter;   // only read for a shift across midnight
};

struct DayResult {
    QString status;        // the movements as text with notes
    QString timeWorked;    // "h:m" without zero-filling; "00:00" for no or odd movements; empty on a holiday or a mission day
    int minutesWorked = 0;
    int overtime = 0;      // early arrival + late departure, or the whole work on a holiday
    int shortfall = 0;     // late arrival + early departure
    int leaveMinutes = 0;
    QString leaveTime;
    int missionMinutes = 0;
    QString missionTime;
    QString description;   // the rows' remarks, each after a blank
    bool noMovement = false;
};

// Status of a day without any row.
QString noMovementStatus();         // " بدون تردد "
// Note added after an odd day whose last row is a leave or mission kind.
QString incompleteNote();           // " تردد ناقص  : "

// Minutes since midnight of "HH:MM" (also "H:MM"); -1 when the text is not a time of day.
int minutesOfDay(const QString& saat);
// "h:m" without zero-filling (7:5 for 425 minutes).
QString hoursAndMinutes(int minutes);

// The day computation. kindNames names the kinds above 2 for the status. A row time or a
// working hour that is not a time of day throws InputError naming the value.
DayResult computeDay(const DayInput& in, const QHash<int, QString>& kindNames);

}  // namespace clinic::staff::worklists
