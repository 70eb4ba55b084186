#pragma once
// The printed voucher of one ledger row ("سند حسابداري", template accounts/print_bed_bes.html):
// the centre's name, the voucher number and date, the row's account, heading, sub-heading,
// debit, credit, description and key, and the two signature places.
#include "core/db/Database.h"
#include "core/report/ReportData.h"

namespace clinic::accounts::ledger {

inline const QString VoucherTemplate = QStringLiteral("accounts/print_bed_bes.html");

// listRow: a row of the entry window's lists (it carries the looked-up names).
report::ReportData voucherData(Database& db, const Row& listRow);

}  // namespace clinic::accounts::ledger
