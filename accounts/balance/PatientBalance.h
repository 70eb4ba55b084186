#pragma once
// A patient's balance is never stored as the truth: it is the sum of the payable amounts
// (r_bed) less the sum of the paid amounts (r_bes) over the patient's visit lines, of every
// date. Positive: the patient owes the centre; negative: the centre owes the patient.
// Every window that shows a balance gets it from here.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <vector>

namespace clinic::accounts {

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
