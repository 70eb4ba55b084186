#pragma once
// The link-code list: its rows with this user's ticks, the searches, the upkeep of the list
// and of the repeat restrictions, and what the list hands back when it closes. The window
// TF_List_Code_Ertebat is a thin view over these.
#include "core/money/Money.h"
#include "reception/pickers/TickLists.h"

#include <QString>
#include <optional>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::reception {

namespace linkcodes {

struct LinkCode {
    QString code_ertebat;
    QString name_darman;
    Money r_azad;
    bool ticked = false;   // this user's tick ("+")
};

struct Restriction {
    qint64 id = 0;         // 0: not stored yet
    QString code_ertebat;
    qint64 days = 0;
    qint64 repeat_num = 0;
    qint64 code_bimeh = 0;
    QString description;
};

// The list as it opens: this user's ticked codes first, then by code.
std::vector<LinkCode> openingList(Database& db, const AppState& state);
// Codes whose name contains the text, by name (an empty text: every code by name).
std::vector<LinkCode> searchByName(Database& db, const AppState& state, const QString& name);
// Codes that contain the text anywhere, by code (an empty text: every code by code).
std::vector<LinkCode> searchByCode(Database& db, const AppState& state, const QString& code);
// The restrictions whose link code contains the text (empty: all), by link code.
std::vector<Restriction> restrictions(Database& db, const QString& code = {});

// The list and the restrictions change only for users with AB_Tanzimat.
bool mayEdit(const AppState& state);

// Stores a row of the list: `originalCode` empty inserts, otherwise the row of that code is
// rewritten (its ticks follow a changed code). Throws InputError on an empty or doubled code,
// a code longer than ten characters or a negative price.
void saveLinkCode(Database& db, const AppState& state, const QString& originalCode, const LinkCode& row);
// Stores a restriction (id 0 inserts); throws InputError unless its link code is given and
// its days and repeat count are above zero. Returns the row's id.
qint64 saveRestriction(Database& db, const AppState& state, const Restriction& row);
void deleteRestriction(Database& db, const AppState& state, qint64 id);

// What the list hands back when it closes: the row under the cursor as a one-code choice,
// and the ticked codes as the multi-selection.
struct Closing {
    QString code;          // empty when the row under the cursor has no code, or no row
    QString name;
    reception::pickers::Choice choice;
};
Closing closeList(Database& db, const AppState& state, const LinkCode* current);

}  // namespace linkcodes

}  // namespace clinic::reception
