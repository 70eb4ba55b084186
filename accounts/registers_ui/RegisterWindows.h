#pragma once
// What admission calls after saving a visit paid by cheque, or by card or deposit: the
// register opens modally with the visit's row prepared (the visit's one cheque or deposit,
// else a new row) with the amount paid. The row is stored only when the user saves it.
#include "core/money/Money.h"

class QWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

void openChequeRegisterForVisit(AppState& state, QWidget* parent, qint64 codeMorajeh, const Money& amount);
void openDepositRegisterForVisit(AppState& state, QWidget* parent, qint64 codeMorajeh, const Money& amount);

}  // namespace clinic::accounts
