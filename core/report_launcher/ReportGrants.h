#pragma once
// Who may run which report operation: administrators run every registered operation; any
// other user only those an administrator ticked for him (table report_grants, one row per
// user and operation).
#include "core/db/Database.h"
#include "core/export/DataTable.h"

namespace clinic {
struct AppState;
}

namespace clinic::reportlauncher {

void grantsTable(Database& db);   // migration step

bool mayRun(Database& db, const AppState& state, qint64 code);
// Operation 2225: c_permission, n_permission, report_operation of what the user may run,
// by number.
DataTable permittedOperations(Database& db, const AppState& state);

// Administrators only (throws InputError otherwise): tick or untick one user's operation.
void setGrant(Database& db, const AppState& state, qint64 codeUser, qint64 code, bool granted);
// The users (code_user, name_user, granted 0/1) for the details page of one operation;
// administrators are left out, they run everything.
Rows usersForGrant(Database& db, qint64 code);

}  // namespace clinic::reportlauncher
