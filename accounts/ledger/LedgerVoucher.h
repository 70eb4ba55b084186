#pragma once
// The printed voucher of one ledger row ("سند حسابداري"): the centre's name, the voucher
// number and date, the row's account, heading, sub-heading, debit, credit, description and
// key, and the two signature places.
#include "core/db/Database.h"
#include "core/report/FixedLayout.h"

namespace clinic::ledger {

// listRow: a row of the entry window's lists (it carries the looked-up names).
report::Rendered voucherPrint(Database& db, const Row& listRow);

}  // namespace clinic::ledger
