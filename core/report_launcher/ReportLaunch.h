#pragma once
// One run of the launcher, apart from its window: the chosen operation runs with the shared
// filter; the answer is rows, no rows, or a failure row (which stops the run). The outputs
// that name a file (template, workbook) take the operation's short name only when it is a
// plain file name.
#include "core/concurrent/Progress.h"
#include "core/export/DataTable.h"
#include "core/report/ReportData.h"

#include <QString>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::reportlauncher {

struct Chosen {
    qint64 c_permission = 0;
    QString n_permission;
    QString report_operation;
};

struct LaunchOutcome {
    enum class Kind { Skipped, NoRecord, Failed, Ready };
    Kind kind = Kind::Skipped;
    DataTable result;
    QString message;   // NoRecord and Failed: what the user is shown
};

LaunchOutcome runChosen(Database& db, AppState& state, const Chosen& op);

// The same in two halves, for a run off the window: the trace of the run on the window's
// thread (the trace shows in the window), then the operation itself, which only reads, on a
// connection of the worker's own.
void traceRun(const AppState& state, const Chosen& op);
LaunchOutcome runOperation(Database& db, const AppState& state, const Chosen& op,
                           progress::Progress& progress = progress::none());

// A short name usable as a file name in the template and workbook folders: letters, digits,
// '_', '-' and inner blanks only, at most 100 characters (no path, no "..", no drive).
bool isSafeFileName(const QString& name);
QString unsafeNameMessage(const QString& name);

// What a template of the launcher reads: the rows as the list "DB_RO", the filter record as
// the one-item list "DB_Filter" ({{#DB_Filter}}{{fday}}{{/DB_Filter}}).
report::ReportData templateData(const DataTable& result, const AppState& state);

// Print (preview), design: the operation's template in FR/DR of the program folder.
void showTemplate(const DataTable& result, const AppState& state, const QString& n_permission, bool design);
// The workbook in export/DR/<date stamp>/ of the program folder; the written file.
QString exportWorkbook(const DataTable& result, const QString& n_permission);

// "Temp/<name>/<name>_Location_Size.txt" under the program folder: top, left, height and
// width of a window, one per line.
QString placeFile(const QString& name);

}  // namespace clinic::reportlauncher
