#pragma once
// Income and expense headings (`babat`) and their sub-headings (`babat_item`): the list the
// ledger rows are booked under, kept by administrators only, and each user's ticks of
// sub-headings that filter the ledger report.
#include "core/db/Conditions.h"
#include "core/db/Database.h"
#include <QString>
#include <vector>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

namespace headings {

// The per-user ticks `babat_item_tick` of the headings (`babat`, `babat_item` are the core's).
void headingTables(Database& db);

// Changing the lists is for administrators; anyone else's command does nothing, silently.
bool mayChange(const AppState& state);

// Each row with the row_version it is read at, which an edit or a delete hands back.
Rows headingRows(Database& db);                       // code_babat, name_babat by code
Rows subHeadingRows(Database& db, qint64 codeBabat);  // code_babat_item, code_babat, name_babat_item
// The same with this user's tick (column "selected" 0/1).
Rows subHeadingRowsTicked(Database& db, qint64 codeUser, qint64 codeBabat);

// Each returns false (and writes nothing) for a user who may not change the lists.
// InputError: a heading code that is not above 0 or already used; a heading or sub-heading
// that ledger rows still carry cannot be deleted (nor a heading's code changed).
// Edits and deletes name the row_version the row was read at: a row another workstation
// changed or deleted since throws StaleRowError.
bool addHeading(Database& db, const AppState& state, qint64 code, const QString& name);
bool editHeading(Database& db, const AppState& state, qint64 oldCode, qint64 readVersion, qint64 code,
                 const QString& name);
bool deleteHeading(Database& db, const AppState& state, qint64 code, qint64 readVersion);   // with its sub-headings
// Returns the new sub-heading's code (0 when refused silently).
qint64 addSubHeading(Database& db, const AppState& state, qint64 codeBabat, const QString& name);
bool editSubHeading(Database& db, const AppState& state, qint64 codeBabatItem, qint64 readVersion, const QString& name);
bool deleteSubHeading(Database& db, const AppState& state, qint64 codeBabatItem, qint64 readVersion);

QString inUseText();             // refusal of deleting a heading ledger rows carry
QString duplicateCodeText();     // refusal of a heading code already used

// Ticks of the multi-select: each user has their own.
void toggleTick(Database& db, qint64 codeUser, qint64 codeBabatItem);

struct TickedChoice {
    std::vector<qint64> codes;
    Conditions sqlWhere;   // code_babat_item IN (the codes), bound
    QString names;      // each name followed by " - "
    QString message;    // set when fewer than two are ticked (codes, filter and names empty)
};
QString tooFewTicksText();   // ". حداقل دو زير گروه بايد انتخاب شود  "
// What the multi-select hands back on closing, from this user's ticks over all headings.
TickedChoice tickedChoice(Database& db, qint64 codeUser);
// Stores the choice in the hand-back values (AppState::headings; cleared first).
void handBack(AppState& state, const TickedChoice& choice);

}  // namespace headings

}  // namespace clinic::accounts
