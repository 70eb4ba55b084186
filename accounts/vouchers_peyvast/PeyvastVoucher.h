#pragma once
// The voucher of the Peyvast accounting package (system 5), in whole amounts: payment kinds
// and bank deposits summed as debits, then one insurer-share debit and one income credit
// per visit line, carrying the detail codes of doctor, service and insurer. Card payments
// (kind 3) come in only through the deposits, so the voucher balances when the deposits
// match them. Missing detail codes refuse the build with the full list, nothing written.
#include "accounts/vouchers/VoucherTargets.h"

namespace clinic::accounts::books {

inline constexpr int kPeyvast = 5;

// The services' detail codes come from the catalogue's hook (none while reception is not built).
accounts::vouchers::VoucherResult buildPeyvast(Database& db, AppState& state, const QString& from, const QString& to);

}  // namespace clinic::accounts::books
