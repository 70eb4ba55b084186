#pragma once
// The report operations of the general report launcher: C++ functions kept in one registry,
// each with its number (c_permission), short name (n_permission, also the name of its
// template and workbook) and description (report_operation). An operation takes the shared
// filter record and the logged-in user and returns rows; every value it uses is bound.
//
// Operation 2225 is the list itself: the operations the user may run (see ReportGrants.h).
// A run that fails answers with one row of exactly s_result, s_message, s_param.
#include "core/concurrent/Progress.h"
#include "core/db/Database.h"
#include "core/export/DataTable.h"
#include "core/state/ReportFilter.h"

#include <functional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::reportlauncher {

inline constexpr qint64 kPermissionList = 2225;

// The progress counts the rows as the operation reads them.
using OperationBody = std::function<DataTable(Database&, const AppState&, const ReportFilter&, progress::Progress&)>;

struct ReportOperation {
    qint64 c_permission = 0;
    QString n_permission;
    QString report_operation;
    OperationBody run;
};

void registerOperation(ReportOperation op);
const ReportOperation* findOperation(qint64 code);
std::vector<ReportOperation> registeredOperations();   // by number
void clearOperations();                                 // tests

// _Exec_Proc: runs operation `code` for the logged-in user with the filter. 2225 gives the
// user's list; an operation the user may not run, or one the registry does not hold, gives
// a failure row. Database errors are not caught.
DataTable Exec_Proc(Database& db, const AppState& state, qint64 code, const ReportFilter& filter,
                    progress::Progress& progress = progress::none());

// The failure answer: one row, exactly the three columns s_result, s_message, s_param.
DataTable failureTable(int result, const QString& message, const QString& param = {});
// True when the table is a failure row: one row, exactly those three fields in that order
// (names compared exactly), s_result as a whole number below 1.
bool isFailureRow(const DataTable& t);
// "s_result=..." LF CR "s_message=..." LF CR "s_param=..." LF CR.
QString failureText(const DataTable& t);

// sp_input_parameter of a report run, kept for the trace: the 24 values quoted and joined
// by commas (several-choice fields as their codes joined by commas).
QString inputParameterText(const ReportFilter& f, qint64 codeUser);

}  // namespace clinic::reportlauncher
