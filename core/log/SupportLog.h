#pragma once
// The support log: the program folder's Debug/errors.log, where failures are written
// whatever the debug switch says, so that a support person can see what went wrong on a
// workstation where nobody had the trace on: unexpected errors, failed statements (their
// error and statement text; bound values never reach it), failed mail, web and TLS
// exchanges, refused restores and imports, and Qt's own warnings. The trace files of the
// debug switch stay as they are.
//   The file is its owner's only (0600), and capped: once a line would take it past the cap
// it becomes errors.log.1 (the older ones move on to .2 …) and a new one starts, so the
// folder never holds more than a few caps' worth. Texts pass through the trace's secret
// mask. Safe to call from any thread.
#include <QString>

namespace clinic::supportlog {

inline constexpr qint64 kDefaultCap = 1024 * 1024;
inline constexpr int kDefaultKept = 3;   // rotated files beside the current one

// Appends one entry (time stamp, then the text; the text's own line breaks kept, indented).
void write(const QString& text);

// The current file: <program folder>/Debug/errors.log.
QString filePath();

// Changes the cap and the number of rotated files kept (tests; the program keeps the defaults).
void setLimits(qint64 capBytes, int kept);

// Qt's warnings, criticals and fatals go to the log as well as to wherever they went before
// (the standard error stream). Called once at start; removeQtMessages() undoes it (tests).
void installQtMessages();
void removeQtMessages();

// Failed statements of every connection go to the log (their error and statement text).
// Called once at start.
void installStatementFailures();

}  // namespace clinic::supportlog
