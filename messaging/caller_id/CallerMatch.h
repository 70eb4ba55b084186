#pragma once
// Which patient a caller is. Only digits count (Persian and Arabic digits folded); the
// caller's last ten digits are compared, and a number of fewer than seven digits matches
// nobody. A patient matches when one of his phones ends with those digits, or when his
// phone, of seven digits or more, ends the caller's number (a landline kept without its
// area code). Of several, the one seen most recently wins.
#include <QString>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::messaging {

namespace callerid {

inline constexpr int MatchDigits = 10;
inline constexpr int MinimumDigits = 7;

// The patient's code, 0 when nobody matches.
qint64 matchCaller(Database& db, const QString& number);

}  // namespace callerid

}  // namespace clinic::messaging
