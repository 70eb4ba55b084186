#pragma once
// The vouchers of the web accounting service: target 1 (whole amounts, payment kinds left
// out by the setting, card money through the bank deposits, warehouse documents) and
// target 2 (exact shares to four decimals, every payment kind, no deposits or goods),
// written as code_system 1 and 2.
#include "accounts/vouchers/VoucherTargets.h"

namespace clinic::accounts::vouchers {

VoucherResult buildWebVoucher(Database& db, AppState& state, const QString& from, const QString& to);
VoucherResult buildExactShareVoucher(Database& db, AppState& state, const QString& from, const QString& to);

// Registers targets 1 and 2.
void registerWebVoucherTargets();

}  // namespace clinic::accounts::vouchers
