/*
 * Each function builds its register window on the stack and prepares the visit's row before the
 * modal loop starts; the window is destroyed on return, once that loop has ended.
 */
#include "accounts/registers_ui/RegisterWindows.h"
#include "accounts/deposits_ui/TF_Variz_Be_Hesab_Banki.h"
#include "accounts/cheques_ui/TF_cheque.h"

namespace clinic::accounts {

void openChequeRegisterForVisit(AppState& state, QWidget* parent, qint64 codeMorajeh, const Money& amount) {
    TF_cheque w(state, parent);
    w.prepareVisit(codeMorajeh, amount);
    w.exec();
}

void openDepositRegisterForVisit(AppState& state, QWidget* parent, qint64 codeMorajeh, const Money& amount) {
    TF_Variz_Be_Hesab_Banki w(state, parent);
    w.prepareVisit(codeMorajeh, amount);
    w.exec();
}

}  // namespace clinic::accounts
