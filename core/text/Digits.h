#pragma once
#include <QString>

namespace clinic {
// Persian (۰-۹) and Arabic-Indic (٠-٩) digits to ASCII; other characters unchanged.
QString toLatinDigits(const QString& s);
// ASCII digits to Persian digits, for texts shown in Persian.
QString toPersianDigits(const QString& s);
// Only the digits of a text, Persian and Arabic-Indic ones folded to ASCII: the form in
// which phone numbers are compared ("0912-123 4567" and "۰۹۱۲۱۲۳۴۵۶۷" give one key).
QString digitsOnly(const QString& s);
// Folds the Arabic and Persian forms of yeh and kaf, drops the zero-width non-joiner and
// tatweel: the key that name searches compare, never what is stored.
QString foldPersian(const QString& s);
}  // namespace clinic
