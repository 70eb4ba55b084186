#pragma once
// Patients' debit and credit over a period (DB_Q_Sum_Bed_Bes): one row per patient with
// lines in the period: the period's charges and payments, the whole balance, the balance
// before the period and what the period added on either side.
#include "core/export/DataTable.h"
#include "reception/statements/StatementPeriod.h"

namespace clinic::reception::statements {

// Fields: code_bimar, name_bimar, s_r_bed, s_r_bes, s_bedehkar, s_bestankar, mandeh_kol,
// mandeh_ghabl, bedehkar_roz, bestankar_roz; the largest debtors first. A patient with no
// line before the period has an earlier balance of 0, so the period's part is the whole.
DataTable patientBalances(Database& db, const Period& p);

}  // namespace clinic::reception::statements
