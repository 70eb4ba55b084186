#pragma once
// Dates some days before or after another, found by walking the rows of the calendar
// table: the walk counts rows, not days, so a day missing from the table puts the result
// one day further off. A walk that cannot make all its steps fails (it never returns a
// nearer date); the failure carries the message the caller shows or traces and the
// result the callers rely on: "00" for the two setting-driven walks (their selections then
// find nothing), the given date itself for the n-day walks.
#include "core/calendar/DateStepping.h"

namespace clinic::calendar {

// n + 1 rows back from the row of t.
DateStep Tarikh_N_Roz_Ghabl(Database& db, int n, const QString& t);
// n + 1 rows forward.
DateStep Tarikh_N_Roz_Baad(Database& db, int n, const QString& t);
// setting.SMS_Yadavari_Dorei_Roze + 1 rows back (periodic reminder).
DateStep Tarikh_Yadavari_Dorei(Database& db, const QString& t);
// setting.SMS_Rezayat_Kari_Roze + 1 rows back (satisfaction survey).
DateStep Tarikh_Rezayat_Kari(Database& db, const QString& t);

}  // namespace clinic::calendar
