#pragma once
// The main window's status line (Label_Task), for windows and desks that do not hold the main
// window: the line goes through the main window's "SMS_Status" routine, so nothing shows where
// there is no main window (tests, a window opened on its own).
#include <QString>
#include <QtGlobal>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::display {

void statusLine(AppState& state, const QString& text);

// The pair a window writes when it changed a shared table and the lookup on it is read again:
// " <table> open close  ...       " + time, then " <table> was updated  " + rows + " Record " +
// "    " + time. A few windows write the record word as " Record '".
void tableReread(AppState& state, const QString& table, qint64 rows, const QString& record = QStringLiteral(" Record "));

}  // namespace clinic::display
