#pragma once
// A patient's balance is never stored as the truth: it is the sum of the payable amounts
// (r_bed) less the sum of the paid amounts (r_bes) over the patient's visit lines, of every
// date. Positive: the patient owes the centre; negative: the centre owes the patient.
// A prescription sheet that counts as a whole (the pharmacy's: its discount, addition and
// payer shares live on the sheet, not on its lines) adds exactly its own balance, the sheet's
// payable less its paid amount, however its drug lines and its payment line are stored.
// Every window that shows a balance gets it from here, or sums balanceRows().
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "records/sheet/SheetColumns.h"
#include <vector>

namespace clinic::accounts {

// noskhehha.mandeh_ba_noskheh: 1 when the sheet, not its lines, is what its patient owes.
inline constexpr const char* kWholeSheet = records::sheet::kWholeSheet;

// The rows a balance sums: every visit line as it is, and for each sheet that counts as a
// whole one correcting row (the sheet's payable and paid amounts less those of its own lines
// and payment line of the same patient), with the sheet's patient, department, doctor,
// insurer and date. Each row has code_bimar, code_bakhsh, code_pezeshk, code_bimeh, tarikh,
// r_bed and r_bes. `where` is a condition on those columns written with the alias m
// (" AND m.code_bimar = ?"); it stands in both parts, so its values are bound twice
// (twice()). Use it as "FROM " + balanceRows(...) + " m".
QString balanceRows(const QString& where = {});
QVariantList twice(const QVariantList& values);
// The same for lines chosen by any condition on the visit lines (alias m): the chosen lines,
// and the correcting row of each whole sheet one of whose chosen lines is its drug line or
// its payment line. Values bound twice, as above.
QString balanceRowsOfLines(const QString& where);
// Only the correcting rows of balanceRowsOfLines: what the whole sheets of the chosen lines
// owe and were paid beyond those lines (a total over lines adds them to count each such sheet
// as itself). Values bound once.
QString sheetCorrectionsOfLines(const QString& where);
// For a running balance over one patient's lines: per line, what the patient's whole sheets
// add to it beyond the line's own amounts (a sheet's correction sits on its payment line, else
// on its last drug line). Columns code_morajeh and r_eslah; one value bound: the patient.
QString sheetCorrectionsByLine();
// What the whole sheets of the patient `patient` (an SQL expression, e.g. an outer column) add
// beyond their lines: a scalar expression, 0 without such sheets.
QString wholeSheetsCorrection(const QString& patient);

// Mandeh_Bimar: over all the patient's lines; 0 when there are none. Code 0 (walk-in
// lines) is a valid argument.
Money mandehBimar(Database& db, qint64 codeBimar);
// Mandeh_Bimar_Bakhsh: within one department.
Money mandehBimarBakhsh(Database& db, qint64 codeBimar, qint64 codeBakhsh);

struct BalanceSums {
    Money bed;      // sum of r_bed
    Money bes;      // sum of r_bes
    Money mandeh() const { return bed - bes; }
};
// Both sums of one patient (the copies kept in bimaran are made from these).
BalanceSums patientSums(Database& db, qint64 codeBimar);

// The same rule applied per group in one query: per doctor or per department of one
// patient, largest balance first.
enum class BalanceGroup { Doctor, Department };
struct GroupBalance {
    qint64 code = 0;   // code_pezeshk or code_bakhsh; a line without one counts under 0
    QString name;      // the doctor's or department's name (empty before those tables exist)
    BalanceSums sums;
};
std::vector<GroupBalance> patientBalanceBy(Database& db, qint64 codeBimar, BalanceGroup group);

// The same rule over every patient at once, in one statement: the patients whose balance is
// above 0, largest first (then by code). Sums are exact to the fourth decimal on both
// engines (SQLite would add NUMERIC amounts as floating point). Patients without a row in
// bimaran still count (their name is empty).
struct PatientDebt {
    qint64 code = 0;
    QString name;      // name and surname
    BalanceSums sums;
};
std::vector<PatientDebt> debtors(Database& db);
// Its statement (one value bound: 0), for the trace.
QString debtorsStatement(Database& db);

}  // namespace clinic::accounts
