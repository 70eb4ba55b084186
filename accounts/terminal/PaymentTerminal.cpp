#include "accounts/terminal/PaymentTerminal.h"

namespace clinic::accounts::terminal {

void sendFromCashDesk(QWidget*, Database&, AppState&, const QString&) {}

void linkPaymentLine(Database&, const AppState&, const Money&, qint64) {}

}  // namespace clinic::accounts::terminal
