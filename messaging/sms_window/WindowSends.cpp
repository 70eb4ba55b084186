/*
 * Sends text messages for the window, either one typed by hand or the day's queued rows, along a
 * route chosen by the configured operator. On the provider route a row in auto_sms is claimed,
 * sent and then given its result, so that table is what this code shares with other senders.
 * sendByHand checks the numbers first and queues its own row, while sendRows works through rows
 * such as those dayRowsToSend selected.
 */
#include "messaging/sms_window/WindowSends.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/log/Trace.h"
#include "core/net/Http.h"
#include "core/settings/SettingsReaders.h"
#include "core/text/Digits.h"
#include "core/state/AppState.h"
#include "messaging/OffWindowThread.h"
#include "messaging/SmsAccount.h"
#include "messaging/SmsQueue.h"
#include "messaging/SmsSelection.h"
#include "messaging/SmsSendRows.h"
#include "messaging/SmsSenders.h"
#include "messaging/sms_window/SmsWindowTexts.h"

#include <QRegularExpression>

namespace clinic::messaging::smswindow {

namespace {

// Returns the id of the new row. code_bimar, code_pezeshk and SendAnswer are literal zeros in the
// VALUES list and take no argument, so the arguments must follow the order of the placeholders,
// not of the columns. A SendAnswer of 0 is what dayRowsToSend counts as unsent.
qint64 queueHandWritten(Database& db, const AppState& state, const QString& mobiles, const QString& text) {
    const messaging::sms::SendWindow w = messaging::sms::generatorWindow(db, state.Program_Tarikh);
    return db.insertReturningId(
        "INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, tarikh, saat, code_babat, code_bimar, code_pezeshk, code_shift, "
        "code_user, SendAnswer, sdate, edate, stime, etime) VALUES (?,?,?,?,?,0,0,?,?,0,?,?,?,?)",
        {toLatinDigits(mobiles).left(messaging::sms::MobileWidth), text.left(messaging::sms::MessageWidth), state.Program_Tarikh, messaging::sms::nowSaat(),
         Heading_HandWritten, state.Program_Code_Shift, state.Program_Code_User, w.sdate, w.edate, w.stime, w.etime},
        "id");
}

// The sign of the answer picks the wording: 57 gives the success text followed by 57, while 0 or
// -3 gives the failure text followed by that number.
QString outcomeLabel(qint64 answer) { return (answer > 0 ? texts::SentOk : texts::SentFailed) + QString::number(answer); }

QString problemOf(const messaging::sms::SendResult& r) { return messaging::sms::problemText(r); }

// The provider a window send goes through; null (with the reason) when there is none.
std::unique_ptr<messaging::sms::SmsProvider> windowProvider(Database& db, AppState& state, int op, const OptionBoxes& boxes,
                                                 QString& why) {
    // Only this operator takes the option boxes into account; the other route builds its provider
    // from the database and state alone.
    if (op == messaging::sms::AccountService) {
        try {
            return messaging::sms::makeHttpProvider(transferAccount(db, boxes));
        } catch (const InputError& e) {
            // The exception becomes a reason text, so callers have a single failure to test for: a
            // null provider.
            why = e.message();
            return nullptr;
        }
    }
    auto p = messaging::sms::providerFor(db, state, messaging::sms::SendingService);
    if (!p) why = messaging::sms::passwordUnreadableMessage();
    return p;
}

// Hands a claimed row to the provider and writes the outcome.
messaging::sms::SendResult sendClaimed(Database& db, AppState& state, messaging::sms::SmsProvider& provider, qint64 id, const QString& mobiles,
                            const QString& text) {
    // The caller must already have won claimRow for this id. The result is recorded before it is
    // returned, so callers only have to report it.
    messaging::sms::showSending(state, true);
    const messaging::sms::SendResult r = messaging::sms::offWindowThread([&] { return provider.sendSms(mobiles, text); });
    messaging::sms::showSending(state, false);
    messaging::sms::recordResult(db, state, id, r);
    Add_Debug_Log(state, QStringLiteral("SMS window id=%1 answer=%2 %3").arg(id).arg(r.answer).arg(r.detail));
    return r;
}

HandSendOutcome viaGateway(Database& db, AppState& state, const QString& mobiles, const QString& text) {
    HandSendOutcome out;
    // The request carries nothing but the row's id, so the row must be in the queue before the
    // gateway is called.
    out.rowId = queueHandWritten(db, state, mobiles, text);
    QString host = settingText(db, "setting", "SMS_Gateway_Host").trimmed();
    if (host.isEmpty()) host = QStringLiteral("127.0.0.1");
    int port = settingText(db, "setting", "SMS_Gateway_Port").trimmed().toInt();
    // An empty, unparsable, zero or negative port setting ends up as 1110.
    if (port <= 0) port = 1110;
    net::HttpRequest req;
    req.url = QStringLiteral("http://%1:%2/?id=%3").arg(host).arg(port).arg(out.rowId);
    net::HttpOptions opt;
    opt.connectTimeoutMs = 5000;
    opt.totalTimeoutMs = 30000;
    const net::HttpResponse r = messaging::sms::offWindowThread([&] { return net::perform(req, opt); });
    // Any answer counts, and its body becomes the message as it stands. Without an answer the
    // queued row is left in place and the error text is shown.
    if (r.outcome == net::HttpResponse::Outcome::Answered) out.message = QString::fromUtf8(r.body);
    else out.message = texts::GatewayUnreachable + r.error;
    return out;
}

}  // namespace

// Returns an empty string when every number passes, otherwise the text for the first that fails.
// For "0912345; 12ab" the split gives two parts; the first passes and 12ab is named in the
// refusal.
QString numbersRefusal(const QString& mobiles) {
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    // Digits are converted to Latin before this test, so [0-9] is enough; an optional plus and at
    // least five digits are required.
    static const QRegularExpression number(QStringLiteral("^\\+?[0-9]{5,}$"));
    const QStringList parts = toLatinDigits(mobiles).split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty()) return texts::NoNumber;
    for (const QString& p : parts)
        if (!number.match(p).hasMatch()) return texts::badNumber(p);
    return {};
}

HandSendOutcome sendByHand(Database& db, AppState& state, const OptionBoxes& boxes, const QString& typedMobiles,
                           const QString& text) {
    HandSendOutcome out;
    // Numbers typed in Persian digits are the same numbers: queued and sent in Latin digits,
    // as every provider and the queue's number search read them.
    const QString mobiles = toLatinDigits(typedMobiles);
    // Checked before the operator is looked at, so a refused number leaves no row in the queue on
    // any route.
    if (const QString refusal = numbersRefusal(mobiles); !refusal.isEmpty()) {
        out.message = refusal;
        return out;
    }
    const int op = messaging::sms::configuredOperator(db);
    if (op == messaging::sms::Gateway) return viaGateway(db, state, mobiles, text);
    if (op == messaging::sms::DatabaseProcedure) {
        out.rowId = queueHandWritten(db, state, mobiles, text);
        Auto_Sened_SMS(db, state, state.Program_Tarikh, messaging::sms::nowSaat(), QString::number(Heading_HandWritten));
        return out;
    }
    // For any other operator nothing is queued, and the outcome goes back without a message.
    if (op != messaging::sms::AccountService && op != messaging::sms::SendingService) return out;
    QString why;
    // The provider is obtained before the row is queued, so an account that cannot be used leaves
    // no row behind.
    std::unique_ptr<messaging::sms::SmsProvider> provider = windowProvider(db, state, op, boxes, why);
    if (!provider) {
        out.message = why;
        return out;
    }
    out.rowId = queueHandWritten(db, state, mobiles, text);
    // A scheduler that took the row in this instant sends it itself.
    if (!messaging::sms::claimRow(db, state, out.rowId)) return out;
    const messaging::sms::SendResult r = sendClaimed(db, state, *provider, out.rowId, mobiles, text);
    // Success is said only for a message the provider accepted.
    out.message = r.accepted() ? texts::Sent + QString::number(r.answer) : outcomeLabel(r.answer);
    const QString problem = problemOf(r);
    if (!problem.isEmpty()) out.message += "\n" + problem;
    return out;
}

std::vector<DueRow> dayRowsToSend(Database& db, const AppState& state) {
    // Picks the working date's unsent rows, oldest id first. A NULL answer counts as unsent, and
    // rows already claimed or at the attempt limit are left out. The number must start with 09 and
    // have at least 11 characters, so 0912345 is passed over.
    const Rows rows = db.rows(
        QStringLiteral("SELECT id, SMS_Mobile, SMS_MSG, SendAnswer FROM auto_sms WHERE tarikh=?"
                       " AND ((SendAnswer < 1) OR (SendAnswer IS NULL))"
                       " AND length(SMS_Mobile) >= 11 AND SMS_Mobile LIKE '09%'"
                       " AND claimed_at IS NULL AND send_attempts < %1 ORDER BY id")
            .arg(messaging::sms::MaxAttempts),
        {state.Program_Tarikh});
    std::vector<DueRow> out;
    out.reserve(rows.size());
    // This is a snapshot: a row may be claimed elsewhere before its turn, which is why sendRows
    // claims each one again just before sending.
    for (const Row& r : rows) out.push_back({r.integer("id"), r.text("SMS_Mobile"), r.text("SMS_MSG"), r.integer("SendAnswer")});
    return out;
}

int sendRows(Database& db, AppState& state, const OptionBoxes& boxes, const std::vector<DueRow>& rows,
             const std::function<void(const DueRow&)>& before, const std::function<void(const RowReport&)>& after) {
    const int op = messaging::sms::configuredOperator(db);
    std::unique_ptr<messaging::sms::SmsProvider> provider;
    QString why;
    if (op == messaging::sms::AccountService || op == messaging::sms::SendingService) {
        provider = windowProvider(db, state, op, boxes, why);
        if (!provider) {
            // With no provider, the first row alone is reported, with its old answer and the
            // reason; no row is claimed or stamped.
            if (after && !rows.empty()) after({rows.front(), rows.front().answer, false, outcomeLabel(rows.front().answer), why});
            return 0;
        }
    }
    int accepted = 0;
    for (const DueRow& row : rows) {
        if (before) before(row);
        // Starts from the row's earlier answer, which is also what gets reported for a row that is
        // only stamped.
        RowReport rep{row, row.answer, false, {}, {}};
        if (!provider) {
            // The operator sends nothing from here: the row is only stamped.
            messaging::sms::stampRow(db, state, row.id);
        } else {
            // A row skipped here has had its before call but gets no after call, so callers must
            // not rely on the two being paired.
            if (!messaging::sms::claimRow(db, state, row.id)) continue;   // another workstation has it
            const messaging::sms::SendResult r = sendClaimed(db, state, *provider, row.id, row.mobile, row.text);
            // Without an answer the report shows 0, which outcomeLabel words as a failure.
            rep.answer = r.outcome == messaging::sms::SendResult::Outcome::Answered ? r.answer : 0;
            rep.accepted = r.accepted();
            if (r.outcome != messaging::sms::SendResult::Outcome::Answered) rep.problem = problemOf(r);
        }
        rep.label = outcomeLabel(rep.answer);
        if (rep.accepted) ++accepted;
        if (after) after(rep);
        // A refusal that the provider did answer leaves problem empty, so the loop goes on. If the
        // third of ten rows gets no answer and has a problem text, rows four to ten stay unclaimed
        // by this call.
        if (!rep.problem.isEmpty()) break;   // the provider did not answer: the rest wait
    }
    return accepted;
}

}  // namespace clinic::messaging::smswindow
