#pragma once
#include <optional>
// What the cheque register and the bank deposit register share: a table of money rows
// that a cashier adds, edits and deletes under four rights, that lists the user's rows of
// the working date, that admission hands a visit to, and that searches with a total.
// A row in edit is a map of lower-case column names to values; it is written only by store().
#include "accounts/registers/RegisterSearch.h"
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <QVariantMap>

namespace clinic {
struct AppState;
}

namespace clinic::accounts::registers {

struct RegisterKind {
    QString table;
    QStringList columns;        // every column the window writes (not id)
    QString insertRight, editRight, deleteRight, reportRight;
    QString searchOrder;        // order of the search result
};

enum class Action { Insert, Edit, Delete, Report };
// The refusal text of an action the user has no right to; empty when allowed.
QString refusal(const AppState& state, const RegisterKind& kind, Action action);
// Throws InputError with the refusal text when the user lacks the right.
void requireRight(const AppState& state, const RegisterKind& kind, Action action);

using RegisterRow = QVariantMap;

// The rows the logged-in user entered on the working date, by number.
Rows openingList(Database& db, const AppState& state, const RegisterKind& kind);
Rows byId(Database& db, const RegisterKind& kind, qint64 id);
Rows everyRow(Database& db, const RegisterKind& kind);
Rows ofVisit(Database& db, const RegisterKind& kind, qint64 codeMorajeh);

// A new row as Add starts it: working date, user, shift, now.
RegisterRow newRow(const AppState& state);
RegisterRow fromRow(const Row& r, const RegisterKind& kind);
// An existing row put in edit: the editing user and moment set.
RegisterRow editedRow(const AppState& state, const RegisterKind& kind, const Row& r);

// The row of a visit that admission hands over: the one row of the visit when there is
// exactly one (edited), otherwise a new one; date, user, shift, moment, visit code and
// amount set on it. Not stored.
RegisterRow rowForVisit(Database& db, const AppState& state, const RegisterKind& kind, qint64 codeMorajeh,
                        const Money& amount);

// The version the row was read at (nullopt for a new row).
std::optional<qint64> versionOf(const RegisterRow& row);
// Inserts (no id) or updates the row; returns its id and sets it into the row. An update
// of a row changed or deleted elsewhere since it was read throws StaleRowError.
qint64 store(Database& db, const RegisterKind& kind, RegisterRow& row);
// Deletes the row when it is still at the version read (StaleRowError otherwise).
void remove(Database& db, const AppState& state, const RegisterKind& kind, qint64 id,
            std::optional<qint64> version = std::nullopt);

struct Found {
    Rows rows;
    Money total;
};
// Needs the report right. No conditions: every row.
Found search(Database& db, const AppState& state, const RegisterKind& kind, const Clause& where);

// The visit's patient as the note names it: "<name> كد [<code>]" (empty when unknown).
QString visitPatientNote(Database& db, qint64 codeMorajeh);

}  // namespace clinic::accounts::registers
