#pragma once
// Paid amounts split by payment kind (table pay: 1 cash, 2 cheque, 3 card terminal,
// 4 refund, 5 to 8 further kinds), each kind a column of conditional sums in one grouped
// statement, exact to four decimals.
#include "core/export/DataTable.h"
#include "reception/statements/StatementPeriod.h"

namespace clinic::reception::statements {

// DB_Q_S_Pezeshkan_be_tafkik_pardakht: per doctor of the period's lines (shift and user
// when given): code_pezeshk, name_pezeshk, darsad_naghd, darsad_bimeh, naghd1, cheque2, pos3,
// bargashti4, noa5, noa6, noa7, noa8 (paid amounts of kinds 1 to 8) and bimeh.
DataTable doctorsByPayKind(Database& db, const Period& p);

// DB_Q_S_tarikh_S_pardakht: per date from..to with lines of a payment kind: tarikh, naghda,
// CHECK_fee, pos, barg (refunds, negative), sabt, kart (kinds 1 to 6); kinds 7 and above
// fall in no column.
DataTable datesByPayKind(Database& db, const QString& from, const QString& to);

// DB_S_noa_pay_rokesh_sanad: the day's paid amounts per payment kind with the four shifts'
// parts (code_pay, name_pay, roze, shift1..shift4), then the insurers' part as kind 11
// "بیمه" and the cash box's costs as kind 12 "هزینه صندوق" (negative; 0 without a cash book).
DataTable dayPayKinds(Database& db, const QString& day);

// DB_S_tedad_r_darman_dar_har_roz: per date, service and insurer of from..to: Tarikh,
// tedad (services given), darman, bimeh (names), r_bimeh, r_azad, r_bes; by date, then
// insurer's and service's name.
DataTable dailyServiceCounts(Database& db, const QString& from, const QString& to);

}  // namespace clinic::reception::statements
