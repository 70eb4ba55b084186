#pragma once
// Referral letters are typed with two-digit years ("yy/mm/dd") but kept as full business
// dates ("yyyy/mm/dd"), so that a range of issue dates compares as text across a century
// year (1399/12/28 .. 1400/01/05).
#include <QString>

namespace clinic::insurance::referrals {

// The stored form of a typed date: "yy/mm/dd" takes its century from the reference year by
// the calendar's rule (calendar::yearInCentury); a full "yyyy/mm/dd" stays. Empty unless the
// result names a real day.
QString storedDate(const QString& typed, int referenceYear);

// The year of a stored date; 0 when it has none.
int yearOf(const QString& stored);

// A letter's two dates: the issue date against the working year, the validity date against
// the year after the issue (a letter issued in Esfand runs into the next year).
struct LetterDates {
    QString issued, validUntil;
    bool ok() const { return !issued.isEmpty() && !validUntil.isEmpty(); }
};
LetterDates letterDates(const QString& issued, const QString& validUntil, int workingYear);

// The eight-character form the entry fields hold ("1403/05/10" -> "03/05/10").
QString typedForm(const QString& stored);

}  // namespace clinic::insurance::referrals
