#pragma once
// The multi-select lists of insurers, departments and link codes: each user's ticks, and the
// choice a list hands back when it closes, as a list of codes with their names (never SQL
// text). The windows TF_Bimeha, TF_bakhshha and TF_List_Code_Ertebat are thin views over these.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::reception {

namespace pickers {

enum class Member { Insurers, Departments, LinkCodes };

struct TickRow {
    QString code;          // link codes are text; insurers and departments whole numbers
    QString name;
    bool ticked = false;   // this user's tick
};

// The choice in force after a list closed: empty unless two or more rows were ticked.
struct Choice {
    QStringList codes;
    QStringList names;
    QString message;       // the fewer-than-two message, shown when the list closes
    bool inForce() const { return !codes.isEmpty(); }
    QList<qint64> numbers() const;
};

// Insurers: the active ones, ticked first. Departments: the active ones the user may see,
// by code. Link codes: all of them, ticked first (their window lists them through LinkCodes.h).
std::vector<TickRow> listRows(Database& db, const AppState& state, Member member);

// Turns this user's tick of one row over; other users' ticks stay.
void toggleTick(Database& db, const AppState& state, Member member, const QString& code);
// Ticks (or unticks) every row of the table for this user, active or not.
void tickAll(Database& db, const AppState& state, Member member, bool on);

// The user's ticked rows, by code, whatever their active flag. Departments outside a
// restricted user's departments are left out, so a filter never reaches past them.
// Fewer than two: no choice, and the member's message.
Choice closingChoice(Database& db, const AppState& state, Member member);

}  // namespace pickers

}  // namespace clinic::reception
