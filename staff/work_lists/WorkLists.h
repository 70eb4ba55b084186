#pragma once
// The daily presence list (every staff member on one date) and the period work list (one
// member over a date range): the rows are read in one query per list, the day computation
// runs on them and the answers go into the per-run model. Both need the attendance report
// right, checked before anything else.
#include "core/db/Database.h"
#include "staff/work_lists/WorkModel.h"

#include <QHash>

namespace clinic {
struct AppState;
}

namespace clinic::staff::worklists {

namespace msg {
inline QString noRight() { return QStringLiteral("   عدم مجوز   "); }
inline QString wrongDate() { return QStringLiteral(" تاريخ اشتباه است"); }
inline QString periodBoxes() { return QStringLiteral(".  فيلدهاي محدوده تاريخ و كد پرسنلي شخص بايد انتخاب شود   "); }
inline QString periodWait() { return QStringLiteral(". لطفا\" جهت تهيه ليست كاركرد كمي صبر نمائيد "); }
}  // namespace msg

// The names of the movement kinds (Noa_In_Out).
QHash<int, QString> kindNames(Database& db);

// Throws InputError with the user's message: no right, a date shorter than 8 characters.
// A working hour or a row time that is not a time of day stops the list with its message.
PresenceList dailyPresence(Database& db, const AppState& state, const QString& tarikh, bool withOvertime);

// The checks made before the period list is built (and before its wait message).
void checkPeriodList(const AppState& state, const QString& from, const QString& to, qint64 codePerson);

// All three boxes must be filled (person above 0). The days are the calendar rows of the range.
PeriodList periodWorkList(Database& db, const AppState& state, const QString& from, const QString& to,
                          qint64 codePerson, bool withOvertime);

}  // namespace clinic::staff::worklists
