#pragma once
// One-value lookups by code, the digit grouping of amounts and the integer test of typed
// text. Every lookup binds its code; no row gives an empty text or 0 without a message.
// (The patient table's lookups and the new visit and sheet codes are the shared records':
// records/lookup/RecordLookups.h.)
#include <QString>

namespace clinic {

class Database;

QString Mobile_Pezeshk_With_Code(Database& db, qint64 code_pezeshk);
QString Name_Pezeshk_With_Code(Database& db, qint64 code_pezeshk);
// name_bakhsh only when exactly one department has the code.
QString Name_Bakhsh_With_Code(Database& db, qint64 code_bakhsh);

// Groups the digits with "," in threes from the right; a leading sign stays outside the
// groups ("-1234" -> "-1,234", "-123" -> "-123"); a fraction after "." is kept as it is;
// any number of digits; an empty text gives "0".
QString Ragham_Bandi(const QString& digits);

// True when the whole text converts to a 32-bit signed integer (empty: false).
bool Is_Integer(const QString& text);

}  // namespace clinic
