#pragma once
// What the settings window asks of the calendar table's domain (year generation and
// deletion, holiday and gift marks). Each call hands the window's values to that domain;
// the calendar domain (core/calendar) does the work.
#include "core/db/Database.h"

#include <QString>

class QWidget;

namespace clinic {
struct AppState;
}

namespace clinic::settingswindow {

// Creates the year's days with `firstWeekday` (0..6, 8 = not chosen) as the weekday of
// its first day, with the questions and messages of the generation.
void generateCalendarYear(AppState& state, Database& db, QWidget* parent, const QString& yearText, int firstWeekday);
// Deletes the year's days, with its questions and messages.
void deleteCalendarYear(AppState& state, Database& db, QWidget* parent, const QString& yearText);
// Flips the holiday (`tatil`) or gift (`hedyeh`) mark of one day.
void flipCalendarMark(Database& db, const QString& tarikh, const QString& column);

}  // namespace clinic::settingswindow
