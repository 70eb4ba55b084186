#pragma once
// Repairs of a member's attendance rows over a date range, for night shifts that cross
// midnight and for rows recorded without their direction. Each repair is one transaction:
// it is written whole or not at all. The added rows carry the user and the moment, and no
// time-clock mark (auto_add NULL).
#include "core/db/Database.h"
#include "core/auth/NoRight.h"

#include <QString>
#include <QStringList>

namespace clinic {
struct AppState;
}

namespace clinic::staff::worklists {

namespace msg {
inline QString repairNoRight() { return clinic::noRightText(); }
inline QString repairRange() { return QStringLiteral("  محدوده تاريخ و پرسنل مورد نظر انتخاب شود  "); }
}  // namespace msg

// The times a night is cut at: the evening's exit closes the day, the morning's entry opens
// the next one (the menu's midnight rows write the same two).
inline const QString kMidnightEntry = QStringLiteral("00:00");
inline const QString kMidnightExit = QStringLiteral("23:59");

struct RepairRange {
    QString from, to;
    qint64 codePerson = 0;
};

struct RepairResult {
    int added = 0;
    int changed = 0;
    QStringList messages;   // calendar days that could not be stepped to
};

// One row at a time (the menu's midnight rows): needs the attendance edit right.
void addMovementRow(Database& db, const AppState& state, const QString& tarikh, const QString& saat,
                    qint64 codePerson, int kind);

// Each repair refuses (InputError with the message) without administrator rights, and
// when the range is not two dates of at least 8 characters and a member above 0; the rows
// it adds also need the attendance edit right.

// Rows before the hour ("HH:00"): the date gets an entry at 00:00 and the day before an
// exit at 23:59, each when missing. No exit when the calendar has no day before.
RepairResult repairBeforeHour(Database& db, const AppState& state, const RepairRange& range, int hour);
// A day with exactly one row gets an entry at 00:00 when that row is before noon, else an
// exit at 23:59.
RepairResult repairSingleMovementDays(Database& db, const AppState& state, const RepairRange& range);
// On a day with an even number of rows, in the order (saat, id), every second row becomes
// an exit. Days with an odd count are left as they are: which row is missing is unknown.
RepairResult repairSecondMovements(Database& db, const AppState& state, const RepairRange& range);

}  // namespace clinic::staff::worklists
