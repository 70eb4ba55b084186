#pragma once
// The bank deposit register: payments that reach the centre's account directly, by card
// on a terminal or by transfer, each with bank, card number, account number and amount.
#include "accounts/registers/RegisterStore.h"

namespace clinic::accounts::deposits {

const accounts::registers::RegisterKind& kind();

// The search page's boxes and choices (0: any). They stay in the window.
struct DepositSearch {
    QString tarikhFrom, tarikhTo;
    QString shomarehKart, shomarehHesab, sharh;
    qint64 codeBank = 0, codeUser = 0, codeShift = 0;
};
accounts::registers::Clause searchClause(const DepositSearch& s);

// The deposit of a visit paid by card or deposit: the visit's one deposit (bank, card and
// account kept) or a new row; the note names the payer.
accounts::registers::RegisterRow depositForVisit(Database& db, const AppState& state, qint64 codeMorajeh, const Money& amount);

// Whether the deposit prepared for admission must be stored before the window is left.
bool storingObliged(Database& db);

}  // namespace clinic::accounts::deposits
