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
// (weekday code 5) replaces the daily one when not blank.
struct WorkingHours {
    QString start, end;
    QString start5, end5;
};

struct DayInput {
    QList<Movement> rows;
    WorkingHours hours;
    int codeWeek = 0;
    bool holiday = false;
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
