#pragma once
// The doctor picker's logic: the opening list, the search, the quick add, the priority
// and multi-select ticks, and what the picker hands back when it closes. The window
// TF_Tarif_Pezeshk is a thin view over these.
#include <QString>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::staff {

namespace doctors {

struct Doctor {
    qint64 code_pezeshk = 0;
    QString name_pezeshk;
    bool selected = false;   // priority ("+")
    bool selectp = false;    // this user's multi-select tick ("*")
    qint64 radif = 0;
    qint64 tedad_bimar_jadid = 0;
    qint64 code_takhasos = 0;
};

// At most 100 active doctors with a positive row order: priority first, then row order,
// then name.
std::vector<Doctor> openingList(Database& db, const AppState& state);
// Active doctors whose name contains `name` (yeh/kaf forms folded) and whose code contains
// `code` as digits; either may be empty. No row limit; row order plays no part.
std::vector<Doctor> search(Database& db, const AppState& state, const QString& name, const QString& code);
// The name box searches from its third character; the code box on every change.
bool nameStartsSearch(const QString& nameText);

// Quick add from the code box.
struct QuickAddCheck {
    bool ok = false;
    QString message;    // refusal, or the Yes/No question when ok
};
QuickAddCheck checkQuickAdd(const AppState& state, const QString& nameText, const QString& codeText);
// Adds an active priority doctor with row order 1; throws DbError on a duplicate or a
// code that is not a whole number. Sets Taghir_Pezeshkan.
void quickAdd(Database& db, AppState& state, const QString& nameText, const QString& codeText);

enum class Flag { Priority /* selected */, Tick /* selectp */ };
void toggle(Database& db, AppState& state, qint64 code_pezeshk, Flag flag);
// "select all" / "un select all": every doctor of the table, active or not.
void selectAll(Database& db, AppState& state, bool on);

// What the picker hands back for the row under the cursor.
void handBack(AppState& state, const Doctor& d);

// The ticked doctors: their codes in code order and their names, each followed by " - ";
// both empty unless two or more doctors are ticked.
struct TickedFilter {
    QString names;
    std::vector<qint64> codes;
};
TickedFilter tickedFilter(Database& db, const AppState& state);

// Closing the picker, whatever closes it: hands back `current` when the list has rows,
// then rebuilds Name_Pezeshkan_Entekhabi. Returns true
// when the doctor lookup must be refreshed (the picker changed pezeshkan), clearing
// Taghir_Pezeshkan.
bool closePicker(Database& db, AppState& state, const Doctor* current);

}  // namespace doctors

}  // namespace clinic::staff

namespace clinic::staff::doctors {
// The registry's doctor by turn for a new patient: the day's rota of the shift, least-served
// first then by place; the first doctor clocked in and not out (an odd number of
// attendance rows that day); else the last rota doctor; 0 with an empty rota.
qint64 doctorByTurn(Database& db, const QString& tarikh, qint64 code_shift);
}  // namespace clinic::staff::doctors
