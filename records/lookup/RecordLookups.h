#pragma once
// One-value lookups of the patient table by code, and the generators of new visit and
// prescription-sheet codes. Every lookup binds its code; no row gives an empty text or 0
// without a message (except Name_Bimar_With_Code, which reports a missing patient).
#include <QString>
#include <optional>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::records {

// A patient's code, names and staff party (code_moshtari: 0 when not staff); none for a code
// that names no patient.
struct PatientBrief {
    qint64 code = 0;
    QString name, famil, pedar;
    qint64 codeMoshtari = 0;
};
std::optional<PatientBrief> patientBrief(Database& db, qint64 code_bimar);

QString Mobile_Bimar_With_Code(Database& db, qint64 code_bimar);
QString Code_Meli_Bimar_With_Code(Database& db, qint64 code_bimar);
qint64 Code_Gens_Bimar_With_Code(Database& db, qint64 code_bimar);
// name + ' ' + famil, trimmed; a NULL name or famil gives an empty text.
QString Name_Kamel_Bimar_With_Code(Database& db, qint64 code_bimar);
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

}  // namespace clinic::records
