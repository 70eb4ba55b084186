#pragma once
// Reminders and follow-ups: something to do or a patient to call on a day at an hour, with
// its result and the date of the next call, marked done when done. A user restricted to a
// user code (users.restricted_code_user above 0) sees, and is alarmed by, only the
// reminders that code created.
#include "core/db/Row.h"
#include "core/auth/NoRight.h"
#include <QString>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

namespace reminders {

// Migration: reminder and result_follow_up.
void createTables(Database& db);

// The calendar beside the reminders: every date in order with tatil and its weekday's
// name_week (empty when the weekday table lacks it).
Rows calendar(Database& db);
// A day's reminders by time.
Rows ofDay(Database& db, const AppState& state, const QString& tarikh);

struct Search {
    QString from, to;        // dates; one alone is that day
    QString sharh;           // contained in the description, as typed
    bool done = false, notDone = false;
    QString codePerson;      // a whole number, else ignored
};
Rows search(Database& db, const AppState& state, const Search& s);

struct Reminder {
    qint64 id = 0;           // 0: a new reminder
    QString tarikh, saat;
    QString meghdar = "10";  // typed: a whole number
    QString sharh;
    QString codePerson;      // typed: empty or a whole number
    QString nextCall;
    qint64 codeResult = 0;
    qint64 row_version = 0;  // as read
};

// Reads one reminder as the window edits it.
Reminder load(Database& db, qint64 id);
// A new reminder of the day at the present time: amount 10, next call that day.
Reminder fresh(const QString& tarikh);
// Writes a new or an edited reminder; typed numbers that are not numbers are refused
// (InputError naming the box). An edit writes the boxes that differ from the row read; a
// reminder another workstation changed (marked done among
// others) or deleted since it was read throws StaleRowError. Returns the row's id.
qint64 save(Database& db, const AppState& state, const Reminder& r);

// Editing or deleting a done reminder needs an administrator.
bool mayChange(const AppState& state, bool done);
// Deletes the reminder read at `readVersion` (a listed row's row_version); false when it
// is done and the user is no administrator. A reminder changed or deleted since it was
// read throws StaleRowError.
bool remove(Database& db, const AppState& state, qint64 id, qint64 readVersion);
// Marks it done, moving its version on; false when it was done already (nothing written).
bool markDone(Database& db, qint64 id);
bool isDone(Database& db, qint64 id);

// Is_Reminder_Not_Done: the reminders of the working date, not done, due by now ("HH:MM").
int dueCount(Database& db, const AppState& state, const QString& saat);

namespace texts {
inline const QString AddQuestion = QStringLiteral(" مورد جديد اضافه شود ؟ ");
inline const QString EditQuestion = QStringLiteral(" آيا مورد ويرايش شود ؟    ");
inline const QString DeleteQuestion = QStringLiteral("  آيا مورد حذف شود ؟  ");
inline const QString DoneQuestion = QStringLiteral(" كار مورد نظر انجام شده است ؟ ");
inline const QString EditRefused = QStringLiteral(" عدم مجوز  ");
inline const QString DeleteRefused = clinic::noRightText();
inline const QString Holiday = QStringLiteral("روز تعطيل");
QString caption(int count);
}  // namespace texts
}  // namespace reminders

}  // namespace clinic::messaging
