#pragma once
// Building a worklist into the worklist table and reading it back for its layout. Each
// workstation's session keeps its own rows: a build replaces only the rows of its own
// session, in one transaction, so two workstations building at once never see or erase
// each other's lists.
#include "core/db/Database.h"
#include "core/export/DataTable.h"
#include "lab/worklists/WorklistDefinitions.h"
#include "lab/worklists/WorklistFilter.h"

namespace clinic {
struct AppState;
}

namespace clinic::lab::worklists {

// The key of this workstation's login: computer name and user code.
QString sessionKey(const AppState& state);

// Replaces the session's rows with the list's orders in ascending order code: one row per
// order that has result rows in the range (and, for a class-restricted text list, of the
// class) and an order header. A mark list keeps the orders with at least one of its tests,
// "*" or " " in radif_n; a text list gives every order its text. Throws InputError for an
// order code that is not a number.
void buildWorklist(Database& db, const QString& session, const Worklist& list, const WorklistRange& range);

// The session's rows in ascending order code (the build's order), with the patient's name (name, two blanks, family
// name) as name_bimar and the sex's name as name_gens.
DataTable worklistRows(Database& db, const QString& session);

// The turn numbers of the first and the last row; both empty when the list is empty.
struct TurnRange {
    QString first, last;
};
TurnRange turnRange(const DataTable& rows);

// The text list's text of one order: each test name followed by the separator, then ".\".
QString testNamesText(const QStringList& names, const QString& separator);

}  // namespace clinic::lab::worklists
