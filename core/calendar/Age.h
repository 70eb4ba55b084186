#pragma once
// The age of a patient from the birth date, against the working date.
#include <QString>

namespace clinic {
struct AppState;
}

namespace clinic::calendar {

struct Age {
    int years = 1;
    QString message;   // set when the birth date cannot be read (years is then 1)
};

// Completed years from the birth date to the working date ("yyyy/mm/dd"):
//  - "yyyy/mm/dd" counts month and day (a year is complete on the birthday); a month or
//    day typed with one digit reads as two ("1370/1/1" is 1370/01/01);
//  - "yyyy" counts the year numbers alone;
//  - "yy/mm/dd" and "yy" carry a two-digit year, placed in the century that makes it no
//    later than the working year (70 -> 1370 and 03 -> 1403 in 1403; 05 -> 1305 in 1403);
//  - an empty text gives 1; any other form, or a month and day that name no real day
//    ("1370/13/40", "1370/12/30" in a common year), gives 1 with the message;
//  - an age below one year (or a birth date after the working date) gives 1.
Age Mohasebe_Sen(const QString& tavalod, const QString& workingDate);
// Against the login's working date Program_Tarikh_Shift.
Age Mohasebe_Sen(const AppState& state, const QString& tavalod);

// The full year of a two-digit year: the century that makes it no later than the
// reference year (70 -> 1370 and 03 -> 1403 against 1403; 05 -> 1305 against 1403).
int yearInCentury(int twoDigitYear, int referenceYear);

}  // namespace clinic::calendar
