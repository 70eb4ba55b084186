#pragma once
// The cash book (`hesab_sandogh`): the cash box's sundry receipts and payments that belong
// to no visit, one row per movement. Adding, editing, deleting and searching without the
// window; rights are checked here. The balance of rows is received minus paid.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <QString>
#include <optional>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

namespace cashbook {

// The table, its look-up indexes and any column an older database lacks.
void cashBookTable(Database& db);

struct CashRow {
    qint64 id = 0;         // 0: not stored yet
    QString tarikh;        // "yyyy/mm/dd"
    QString sharh;
    Money bed;             // paid out of the box
    Money bes;             // received into the box
    qint64 codeBabat = 1;
    qint64 codeUser = 0;   // who added it; an edit keeps it
    qint64 codeShift = 0;
    // The row_version read with the row: an edit or delete over a row another workstation
    // changed since is refused. Unknown (nullopt) writes whatever the version is.
    std::optional<qint64> version;
};

QString noRightText();        // " عدم مجوز "
QString badDateText();        // a date that is not a calendar day

bool mayInsert(const AppState& state);   // AB_Insert_Darman
bool mayEdit(const AppState& state);     // AB_Edit_Darman
bool maySearch(const AppState& state);   // AB_Report_darman
bool mayDelete(const AppState& state);   // ab_del_sandogh

// A new row: the working date, nothing paid or received, heading 1, this user and shift.
// InputError(noRightText()) without the insert right.
CashRow newRow(const AppState& state);

// Stores the row whole: a new one (id 0) needs the insert right and gets its insert time;
// an edit needs the edit right, keeps the adding user and writes edit_time. InputError for
// a missing right, a date that is not a day or a negative amount. Returns the row's id.
qint64 saveRow(Database& db, const AppState& state, CashRow row);

// Deletes one row (needs ab_del_sandogh). False when it was already gone.
bool deleteRow(Database& db, const AppState& state, qint64 id, std::optional<qint64> version = std::nullopt);

// One stored row as the entry panel holds it (id 0 when gone).
CashRow readRow(Database& db, qint64 id);
CashRow rowOf(const Row& listed);

}  // namespace cashbook

}  // namespace clinic::accounts
