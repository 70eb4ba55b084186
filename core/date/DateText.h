#pragma once
// Business dates are Solar Hijri texts "yyyy/mm/dd" (ten characters, Latin digits).
// These helpers are what every desk uses to check, build and step such texts by the
// calendar itself; the calendar table (core/calendar) is for what the centre marks on
// days (weekday codes, holidays, gift days).
#include <QDate>
#include <QDateTime>
#include <QString>

namespace clinic::date {

// True for exactly "yyyy/mm/dd" with Latin digits naming a day that exists in the calendar
// (no 1403/07/31, no 12/30 in a common year).
bool isValid(const QString& text);

// The refusal of a save that holds a date the calendar does not have (1405/13/45,
// 14051003, 12/30 of a common year): names the box and what it holds.
QString badDateText(const QString& caption, const QString& value);

// "yyyy/mm/dd" from numbers (no check; use isValid on the result where it matters).
QString format(int year, int month, int day);
// Year, month and day of a valid text; false (and zeros) otherwise.
bool split(const QString& text, int& year, int& month, int& day);

// Today's date by the program's clock (clinic::Clock).
QString today();
// The Solar Hijri text of a Gregorian day; empty for an invalid QDate.
QString fromGregorian(const QDate& d);
// A moment as the desks show it: the Solar Hijri date and "HH:mm" ("HH:mm:ss" with seconds);
// empty for an invalid moment.
QString dateTimeText(const QDateTime& t, bool seconds = false);
// The Gregorian day of a valid text; an invalid QDate otherwise.
QDate toGregorian(const QString& text);

// The date n days after (n < 0: before) a valid text; empty when the text is not valid.
QString addDays(const QString& text, int days);
// Days from `from` to `to` (negative when `to` is earlier); 0 when either is not valid.
int daysBetween(const QString& from, const QString& to);

// Weekday of a valid text: 1 = Saturday ... 7 = Friday; 0 when not valid.
int weekday(const QString& text);

bool isLeapYear(int year);
int daysInYear(int year);
int daysInMonth(int year, int month);   // 0 for a month outside 1..12

}  // namespace clinic::date
