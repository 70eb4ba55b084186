#pragma once
// The rota's two commands on the calendar from a chosen first day of a week: expanding
// the template into the day lists up to the end of the calendar, and deleting the day
// lists from that day on.
#include <QString>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::staff {

namespace rota {

// The refusal of either command: " عدم مجوز " for a user who is not an administrator,
// the first-day-of-week message for any other day; empty when the command may run.
QString commandRefusal(const AppState& state, int code_week);
QString firstDayMessage();

struct Expansion {
    int added = 0;     // day-list rows created
    int renumbered = 0;   // rows already there whose turn changed to the template's
};
// The selected day is week 0 of the cycle; each later first day of a week moves to the
// next week, back to 0 after the fourth. For every day up to the end of the calendar and
// every shift, each doctor of the template slot gets the day's row: a missing row is
// added, a row already there takes the template's turn and keeps the patients given by
// turn. A rerun adds nothing. All rows or none. Throws InputError with commandRefusal.
Expansion expand(Database& db, const AppState& state, const QString& fromTarikh);

// Deletes the day lists of every shift on `fromTarikh` and later; returns how many rows.
// Throws InputError with commandRefusal.
int deleteFrom(Database& db, const AppState& state, const QString& fromTarikh);
QString deletedMessage(int count);

}  // namespace rota

}  // namespace clinic::staff
