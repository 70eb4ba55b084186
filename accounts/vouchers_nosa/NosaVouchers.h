#pragma once
// The two vouchers of the Nosa accounting package, kept in hundreds: every amount is
// Trunc(amount / 100).
//  - doctors' work (system 3): each doctor's cash and insurance shares as credits, their
//    total as one debit;
//  - daily income (system 4): insurers' shares, bank deposits and payment kinds as debits
//    (card payments, kind 3, come in through the deposits), the centre's income as the one
//    credit that balances them.
// Accounts and percentages are checked before anything is written; any missing refuses the
// build with the full list. Run through accounts::vouchers::buildVoucher, which makes a build whole.
#include "accounts/vouchers/VoucherTargets.h"

namespace clinic::accounts::books {

inline constexpr int kNosaDoctorsWork = 3;
inline constexpr int kNosaDailyIncome = 4;

// from and to are "yyyy/mm/dd" texts, compared as texts (inclusive).
accounts::vouchers::VoucherResult buildNosaDoctorsWork(Database& db, const QString& from, const QString& to);
accounts::vouchers::VoucherResult buildNosaDailyIncome(Database& db, const QString& from, const QString& to);

}  // namespace clinic::accounts::books
