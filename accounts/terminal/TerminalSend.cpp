#include "accounts/terminal/TerminalSend.h"
#include "accounts/terminal/TerminalRequests.h"
#include "core/errors/InputError.h"
#include "core/log/Trace.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"

namespace clinic::accounts::terminal {

namespace {

const QString kBoxCaption = QStringLiteral("مبلغ كارتخوان");

// The amount above 0, or a message told and nullopt.
std::optional<Money> positiveAmount(const QString& text, const SendActions& actions) {
    try {
        const Money m = text::readMoney(text, kBoxCaption, Money(), "E_Mablagh_Pos");
        if (m > Money()) return m;
    } catch (const InputError& e) {
        actions.tell(e.message());
        return std::nullopt;
    }
    actions.tell(notAboveZeroText());
    return std::nullopt;
}

QStringList foldersOf(const SendActions& actions) {
    return actions.folder.isEmpty() ? programFolders() : QStringList{actions.folder};
}

bool startProgram(const PosRow& row, const QStringList& args, const SendActions& actions) {
    QString why;
    const std::optional<QString> program = programInsideAny(foldersOf(actions), row.fileName, &why);
    if (!program) {
        actions.tell(requestErrorText(why));
        return false;
    }
    QString error;
    if (!actions.start(*program, args, &error)) {
        actions.tell(requestErrorText(error));
        return false;
    }
    return true;
}

QString kindPrefix(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("1 bank shahr :");
    case 2: return QStringLiteral("2 saman kish :");
    case 3: return QStringLiteral("3 behpardakht:");
    case 4: return QStringLiteral("4 pasargad :");
    case 5: return QStringLiteral("5 iran kish :");
    case 6: return QStringLiteral("6 saderat :");
    default: return {};
    }
}

}  // namespace

QString notAboveZeroText() { return QStringLiteral("  مبلغ باید بزرگتر از صفر باشد  "); }
QString noTerminalText() { return QStringLiteral("pos_bank  table is empty"); }
QString notConfiguredText() { return QStringLiteral("pos_bank  table is not config "); }

net::HttpOptions serviceOptions() {
    net::HttpOptions o;
    o.connectTimeoutMs = 10000;
    o.totalTimeoutMs = 120000;
    return o;
}

SendOutcome sendAmount(Database& db, AppState& state, const QString& boxText, const SendActions& actions) {
    SendOutcome out;
    const QString amount = boxText.trimmed();
    if (amount.isEmpty()) return out;
    Add_Debug_Log(state, QStringLiteral("if settingc  select_pos_bank=1  show list else send to code_pos "));
    if (!positiveAmount(amount, actions)) return out;
    const QList<PosRow> rows = workstationRows(db, state);
    if (rows.isEmpty()) {
        actions.tell(noTerminalText());
        return out;
    }
    PosRow row = rows.first();
    // With the choice on, the terminal chosen in the list receives the amount.
    if (settingFlag(db, "settingc", "select_pos_bank")) {
        Add_Debug_Log(state, QStringLiteral("TF_select_pos: pos_bank active rows of ComputerName=") + state.Computer_Name);
        const std::optional<PosRow> chosen = actions.choose ? actions.choose(rows) : std::nullopt;
        if (!chosen) return out;
        row = *chosen;
    }
    Add_Debug_Log(state, QStringLiteral(" no list record count with computername  ") + state.Computer_Name +
                             "   Pos_Bank=" + QString::number(rows.size()));
    const QString prefix = kindPrefix(row.kind);
    if (prefix.isEmpty()) return out;
    Add_Debug_Log(state, QStringList{prefix, row.ip, row.fileName, amount, row.senderClass}.join(' '));

    if (row.kind == 2) {
        out.sent = startProgram(row, {programAmount(amount)}, actions);
        return out;
    }
    if (row.kind == 1 && !configured(row)) {
        actions.tell(notConfiguredText());
        return out;
    }
    const ServiceRequest request = serviceRequest(row, amount, state.Computer_Name);
    if (!request.request) {
        actions.tell(request.refusal);
        return out;
    }
    out.clearBox = row.kind == 1;
    out.sent = true;
    const std::optional<net::HttpResponse> response = actions.perform(*request.request);
    if (!response) return out;   // cancelled by the cashier: the terminal service may still answer it
    Add_Debug_Log(state, prefix + QStringLiteral(" reply: ") + QString::fromUtf8(response->body));
    const QString message = answerMessage(row.kind, *response);
    if (!message.isEmpty()) actions.tell(message);
    return out;
}

bool sendToProgram(Database& db, AppState& state, const QString& amountText, const SendActions& actions) {
    if (!positiveAmount(amountText.trimmed(), actions)) return false;
    const QList<PosRow> rows = workstationRows(db, state);
    if (rows.isEmpty()) {
        actions.tell(noTerminalText());
        return false;
    }
    const PosRow& row = rows.first();
    if (!configured(row)) {
        actions.tell(notConfiguredText());
        return false;
    }
    Add_Debug_Log(state, QStringList{QStringLiteral("pos program:"), row.fileName.trimmed(), row.ip.trimmed(),
                                     amountText.trimmed(), row.senderClass}
                             .join(' '));
    return startProgram(row, {row.ip.trimmed(), programAmount(amountText), row.senderClass}, actions);
}

}  // namespace clinic::accounts::terminal
