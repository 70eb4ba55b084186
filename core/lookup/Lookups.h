#pragma once
// One-value lookups by code, the generators of new visit and prescription-sheet codes,
// the digit grouping of amounts and the integer test of typed text.
// Every lookup binds its code; no row gives an empty text or 0 without a message (except
// Name_Bimar_With_Code, which reports a missing patient).
#include <QString>

namespace clinic {

class Database;
struct AppState;

QString Mobile_Bimar_With_Code(Database& db, qint64 code_bimar);
QString Code_Meli_Bimar_With_Code(Database& db, qint64 code_bimar);
qint64 Code_Gens_Bimar_With_Code(Database& db, qint64 code_bimar);
QString Mobile_Pezeshk_With_Code(Database& db, qint64 code_pezeshk);
QString Name_Pezeshk_With_Code(Database& db, qint64 code_pezeshk);
// name + ' ' + famil, trimmed; a NULL name or famil gives an empty text.
QString Name_Kamel_Bimar_With_Code(Database& db, qint64 code_bimar);
// name_bakhsh only when exactly one department has the code.
QString Name_Bakhsh_With_Code(Database& db, qint64 code_bakhsh);
// Traced; a code of blanks gives "" with no statement; no single match shows
// "function Name_Bimar_With_Code  No Record  For code_biamr <code> in  table bimaran ".
// A code that is not a whole number matches no patient.
QString Name_Bimar_With_Code(Database& db, const AppState& state, const QString& code_bimar);

// New codes, from the code allocator: call inside the Transaction that saves the row
// taking the code. Max: largest positive code + 1 (1 on an empty table). Min: smallest
// negative code − 1 (−1 when there is none), so the two series never meet. Visit codes
// (receipt numbers) also never repeat a code given before, even of a deleted line.
qint64 New_Code_Morajeh_Max(Database& db);
qint64 New_Code_Morajeh_Min(Database& db);
qint64 New_Code_Noskheh_Max(Database& db);
qint64 New_Code_Noskheh_Min(Database& db);

// Groups the digits with "," in threes from the right; a leading sign stays outside the
// groups ("-1234" -> "-1,234", "-123" -> "-123"); a fraction after "." is kept as it is;
// any number of digits; an empty text gives "0".
QString Ragham_Bandi(const QString& digits);

// True when the whole text converts to a 32-bit signed integer (empty: false).
bool Is_Integer(const QString& text);

}  // namespace clinic
