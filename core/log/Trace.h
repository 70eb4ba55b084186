#pragma once
// The developer's trace: costs one flag test while the debug switch (Program_Debug) is off.
// While it is on, every text becomes three lines — the time, the text (split at its line
// breaks, blanks and control characters trimmed) and a line of two blanks — handed to the
// trace sink (the main window's memo) and appended to the day's trace file of the debug
// folder. No secret ever reaches the trace: texts pass through redactSecrets() first.
#include <QString>
#include <QStringList>
#include <functional>

namespace clinic {

class Database;
struct AppState;

void Add_Debug_Log(const AppState& state, const QString& text);

namespace trace {

// Traces a text whatever the switch: for routines that carry the switch themselves.
void write(const QString& text);

// The main window points this at its memo; unset, lines go to the file only.
using Sink = std::function<void(const QStringList& lines)>;
void setSink(Sink sink);

// The three memo lines of one text (exposed for the memo and for tests).
QStringList linesFor(const QString& text);

// Masks anything that looks like a secret (password=..., pwd=..., password '...',
// connection strings) with "***". Applied to every trace text and sql_text_log row.
QString redactSecrets(const QString& text);

// The day's trace file under the debug folder (Debug/trace_yyyyMMdd.txt).
QString traceFilePath();

// Saves a memo's text to "Debug/<day stamp>/_Trace_<date-time stamp>.txt", the dated folder
// made when missing, and returns the path (the memo's double-click opens that folder).
QString saveMemoToFile(const QString& memoText);

// Traces every statement that this connection runs (statement text only — values are
// bound and never seen here) while state.Program_Debug is on. `state` must outlive db's use.
void installSqlTrace(Database& db, const AppState& state);

}  // namespace trace
}  // namespace clinic
