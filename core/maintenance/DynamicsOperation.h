#pragma once
// Maintenance jobs started by name from the table Dynamics_Operation. A row's sp_name names
// a job of the named-operation registry (core/procedures); on PostgreSQL a name the registry
// does not hold runs only when the server's catalogue has a function of that name taking no
// arguments. Each job runs in one transaction: a job that throws or answers s_result below 1
// leaves nothing written, and any failure is answered as s_result 0 with its message.
#include "core/db/Database.h"

#include <functional>

namespace clinic {
struct AppState;
}

namespace clinic::maintenance {

void dynamicsOperationTable(Database& db);   // migration step: the table and the shipped jobs' rows

// Names of the shipped jobs (their bodies are registered by the subsystems owning the data).
namespace jobs {
inline const QString RefreshPatientBalances = QStringLiteral("sp_refresh_patient_balances");
inline const QString RebuildNameSearchKeys = QStringLiteral("sp_rebuild_name_search_keys");
}  // namespace jobs

// Registers a job: `work` does the job and returns the text for s_param (e.g. rows
// changed); the answer is s_result 1 with `doneMessage`. A job throws to fail.
void registerJob(const QString& name, const QString& doneMessage,
                 std::function<QString(Database&, const AppState&)> work);

struct JobAnswer {
    QString s_result, s_message, s_param;
    bool ran = false;   // false: an empty name, nothing was run
    // "s_result=..." LF CR "s_message=..." LF CR "s_param=...".
    QString text() const;
};

// The list: " select * from  Dynamics_Operation  where active<> 0 ".
Rows activeOperations(Database& db);
inline const char* const kListSql = " select * from  Dynamics_Operation  where active<> 0 ";

JobAnswer Run_Dynamics_Operation(Database& db, const AppState& state, const QString& spName);

}  // namespace clinic::maintenance
