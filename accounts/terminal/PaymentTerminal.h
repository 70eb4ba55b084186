#pragma once
// The card terminal of this workstation, for admission and the cash desk. Terminals are
// rows of pos_bank; some are reached by starting a terminal program that answers on a
// local socket, others by an HTTP request to a terminal service. A reply that carries a
// positive amount is stored in pos_tarakonesh whether or not anyone is waiting for it:
// money taken on a terminal is never dropped. The payment line recorded next for that
// amount links to the stored row.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <QString>

class QWidget;

namespace clinic {
struct AppState;
}

namespace clinic::accounts::terminal {

// The cash desk's "ارسال به پوز": checks the amount and the first active terminal row and
// starts its terminal program with the address, the amount and the answering window's
// class. Messages are shown over `parent`; nothing is recorded until the reply arrives.
void sendFromCashDesk(QWidget* parent, Database& db, AppState& state, const QString& amountText);

// Called inside the transaction that records a payment line (r_bes = amount, code
// codeMorajeh): links this workstation's oldest unlinked terminal row of the same amount
// to the line. Does nothing when there is none.
void linkPaymentLine(Database& db, const AppState& state, const Money& amount, qint64 codeMorajeh);

// A terminal reply that no payment line has taken: money the terminal took that the desk has
// still to record (or hand back).
struct KeptReply {
    qint64 id = 0;
    Money amount;
    QString card;
};
// This workstation's replies of its working date that no payment line links to, oldest first.
QList<KeptReply> keptReplies(Database& db, const AppState& state);
// The line the desks show for them, empty when there are none: the amounts and the cards.
QString keptRepliesText(const QList<KeptReply>& replies);

// Called inside the transaction that deletes a payment line: the terminal row it had taken
// is free again for the line recorded in its place (the money was still taken).
void unlinkPaymentLine(Database& db, qint64 codeMorajeh);

}  // namespace clinic::accounts::terminal
