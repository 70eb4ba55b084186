#include "accounts/terminal/PaymentTerminal.h"
#include "accounts/terminal/TerminalSend.h"
#include "accounts/terminal_ui/TerminalWindows.h"
#include "core/state/AppState.h"

namespace clinic::accounts::terminal {

void sendFromCashDesk(QWidget* parent, Database& db, AppState& state, const QString& amountText) {
    // A terminal row added since the program started answers here too.
    startTerminalAnswers(state);
    sendToProgram(db, state, amountText, windowActions(parent));
}

void linkPaymentLine(Database& db, const AppState& state, const Money& amount, qint64 codeMorajeh) {
    if (amount <= Money() || codeMorajeh == 0) return;
    // Oldest first: replies of one amount are paid in the order the terminal took them.
    const QVariant id = db.scalar("SELECT MIN(id) FROM pos_tarakonesh WHERE computer_name=? AND code_morajeh=0 "
                                  "AND mablagh=?",
                                  {state.Computer_Name, amount.toVariant()});
    if (id.isNull()) return;
    // The guard on code_morajeh keeps a reply linked by another save in the meantime.
    db.exec("UPDATE pos_tarakonesh SET code_morajeh=? WHERE id=? AND code_morajeh=0", {codeMorajeh, id});
}

QList<KeptReply> keptReplies(Database& db, const AppState& state) {
    QList<KeptReply> out;
    for (const Row& r : db.rows("SELECT id, mablagh, sh_kart FROM pos_tarakonesh WHERE computer_name=? AND code_morajeh=0"
                                " AND tarikh=? ORDER BY id",
                                {state.Computer_Name, state.Program_Tarikh}))
        out.push_back({r.integer("id"), Money::fromVariant(r["mablagh"]), r.text("sh_kart")});
    return out;
}

QString keptRepliesText(const QList<KeptReply>& replies) {
    if (replies.isEmpty()) return {};
    QStringList parts;
    for (const KeptReply& k : replies)
        parts << k.amount.toDisplayText() + (k.card.trimmed().isEmpty() ? QString() : " (" + k.card.trimmed() + ")");
    return QStringLiteral(" دريافت كارتخوان بدون قبض : ") + parts.join(QStringLiteral(" ، "));
}

void unlinkPaymentLine(Database& db, qint64 codeMorajeh) {
    if (codeMorajeh == 0) return;
    db.exec("UPDATE pos_tarakonesh SET code_morajeh=0 WHERE code_morajeh=?", {codeMorajeh});
}

}  // namespace clinic::accounts::terminal
