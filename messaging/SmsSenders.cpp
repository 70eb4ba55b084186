/*
 * Sends queued text messages: a queue sender takes the thread's run guard, reads the configured
 * operator and passes a selection to sendSelected, which claims each row, calls the provider and
 * writes the outcome before the next row. With the procedure operator, the window and top-five
 * senders go through a registered procedure, whose body comes back to windowSend and sendSelected
 * with the account service fixed. Sened_SMS_With_Dll stands apart: it hands one text straight to
 * the provider, without queue row, claim or guard.
 */
#include "messaging/SmsSenders.h"
#include "core/db/Database.h"
#include "core/log/Trace.h"
#include "core/procedures/Procedures.h"
#include "core/state/AppState.h"
#include "messaging/OffWindowThread.h"
#include "messaging/SmsAccount.h"
#include "messaging/SmsQueue.h"
#include "messaging/SmsSelection.h"
#include "messaging/SmsSendRows.h"

namespace clinic::messaging {

namespace {

const QString kSendOne = QStringLiteral("sp_send_sms");
const QString kSendAll = QStringLiteral("sp_send_sms_all");

// A send run on this thread is in progress: a timer firing while the window waits for the
// provider must not start a second run on the same connection.
thread_local bool t_running = false;

// The member entered is initialised before the constructor body sets the flag, so it tells whether
// this guard is the first on the thread. A nested guard gets false, its owner must return at once,
// and its destructor leaves the flag to the outer guard.
struct RunGuard {
    bool entered = !t_running;
    RunGuard() { t_running = true; }
    ~RunGuard() { if (entered) t_running = false; }
};

QString headingName(Database& db, int heading) { return Name_Babat_SMS(db, QString::number(heading)); }

QString outcomeText(const messaging::sms::SendResult& r) {
    switch (r.outcome) {
    case messaging::sms::SendResult::Outcome::Answered: return r.answer > 0 ? "sent" : "refused";
    case messaging::sms::SendResult::Outcome::Failed: return "provider failed";
    case messaging::sms::SendResult::Outcome::NotSent: return "provider not reached";
    case messaging::sms::SendResult::Outcome::Unknown: return "no answer, outcome unknown";
    }
    return {};
}

// Selects the rows and hands them over through operator `op`, or only stamps them when the
// operator sends nothing from here.
int sendSelected(Database& db, AppState& state, const messaging::sms::Selection& sel, const QString& countTrace, int op) {
    Add_Debug_Log(state, sel.sql);
    const Rows rows = db.rows(sel.sql, sel.params);
    Add_Debug_Log(state, "Tedad Record = " + QString::number(rows.size()) + countTrace);
    if (rows.empty()) return 0;
    // Stamping leaves the claim, the answer and the attempts as they are, so the same rows are
    // selected again while they still fit. This comes before the transaction test because
    // stampRow, unlike claimRow, may run inside one.
    if (op != messaging::sms::AccountService && op != messaging::sms::SendingService) {
        for (const Row& r : rows) messaging::sms::stampRow(db, state, r.integer("id"));
        return 0;
    }
    // claimRow throws inside a transaction; testing here first ends the run with a trace line and
    // no row touched.
    if (db.transactionDepth() > 0) {
        Add_Debug_Log(state, "SMS: not sent from inside a transaction; the rows wait for the next run");
        return 0;
    }
    // Made once for the run and before the first claim, so without a provider no row is left
    // claimed.
    std::unique_ptr<messaging::sms::SmsProvider> provider = messaging::sms::providerFor(db, state, op);
    if (!provider) return 0;
    int sent = 0;
    for (const Row& r : rows) {
        const qint64 id = r.integer("id");
        // The list may be stale after the earlier sends, so claimRow repeats the unsent, unclaimed
        // and attempts tests in its UPDATE.
        if (!messaging::sms::claimRow(db, state, id)) continue;   // another workstation has it
        const QString mobile = r.text("SMS_Mobile"), text = r.text("SMS_MSG");
        messaging::sms::showSending(state, true);
        const messaging::sms::SendResult result = messaging::sms::offWindowThread([&] { return provider->sendSms(mobile, text); });
        messaging::sms::showSending(state, false);
        messaging::sms::recordResult(db, state, id, result);
        Add_Debug_Log(state, QStringLiteral("SMS id=%1: %2 (%3) %4").arg(id).arg(outcomeText(result)).arg(result.answer)
                                 .arg(result.detail));
        if (result.accepted()) {
            ++sent;
            continue;
        }
        // A refusal concerns this message only, so the run goes on. recordResult has released the
        // claim and counted the attempt: a third refusal takes send_attempts from 2 to 3, and the
        // selections then pass the row over.
        if (result.outcome == messaging::sms::SendResult::Outcome::Answered) {
            if (result.numberMissing) messaging::sms::reportStatus(state, messaging::sms::noNumberMessage());
            continue;
        }
        // The provider did not answer properly: the other rows wait for the next run.
        messaging::sms::reportStatus(state, QString::fromUtf8("ارسال پیامک متوقف شد: ") + messaging::sms::problemText(result));
        // With five rows and no proper answer on the second, the result is 1 if the first was
        // accepted, and this run leaves rows three to five unclaimed.
        break;
    }
    return sent;
}

QString quoted(const QString& s) { return "'" + s + "'"; }

// Sends one heading through the registered procedure and returns its s_result, the number of
// accepted rows, or 0 when no row comes back. The caller must already hold the RunGuard.
int runProcedureOne(Database& db, AppState& state, const QString& tarikh, const QString& saat, int heading) {
    Add_Debug_Log(state, " exec sp_send_sms " + QStringList{quoted(tarikh), quoted(saat), QString::number(heading),
                                                            "4", "0", "0"}.join(','));
    const procedures::Result r =
        procedures::call(db, state, kSendOne,
                         {{"@tarikh", tarikh}, {"@saat", saat}, {"@code_babat", heading}, {"@sms_operator", 4},
                          {"@param5", 0}, {"@param6", 0}});
    Add_Debug_Log(state, " SP Send babat : " + headingName(db, heading));
    return r.rows.empty() ? 0 : r.rowValue(0, "s_result").toInt();
}

// Heading 0 means every heading. The limit is left at its default, so one run takes at most 10
// rows.
int windowSend(Database& db, AppState& state, const QString& tarikh, const QString& saat, int heading, int op) {
    return sendSelected(db, state, messaging::sms::windowSelection(tarikh, saat, heading),
                        heading ? " babat :" + headingName(db, heading) : " For (" + tarikh + "," + saat + ")", op);
}

// A sender of messages written on the working date, at most 5 a run by the default limit of
// dateSelection. The procedure takes a single heading, so procedureHeading names the one used
// there: for the pair 8 and 26 it is 26.
struct TopFiveSender {
    QString name;
    QList<int> headings;
    int procedureHeading;
};
const QList<TopFiveSender>& topFiveSenders() {
    static const QList<TopFiveSender> s = {
        {"Auto_Sened_Auto_List_SMS_For_Payment", {10}, 10},
        {"Auto_Sened_Auto_List_SMS_Vaght_Farda", {3}, 3},
        {"Auto_Sened_Auto_List_SMS_Vaght_Pezeshk", {7}, 7},
        {"Auto_Sened_Auto_List_SMS_List_Vaght_Pezeshk", {8, 26}, 26},
        {"Auto_Sened_Auto_List_SMS_Daramad", {9}, 9},
    };
    return s;
}

struct HeadingSender {
    QString name;
    QList<int> headings;
};
const QList<HeadingSender>& headingSenders() {
    static const QList<HeadingSender> s = {
        {"Auto_Sened_SMS_Tavalod", {1}},           {"Auto_Sened_SMS_Payan_Shift", {11}},
        {"Auto_Sened_SMS_Yadavari_Dorei", {13}},   {"Auto_Sened_SMS_Tashkil_Parvandeh", {14, 36}},
        {"Auto_Sened_SMS_Nazarsanji", {16}},       {"Auto_Sened_SMS_Morajeh_Diroz", {18}},
        {"Auto_Sened_SMS_Karkerd_Pezeshkan", {19, 27}}, {"Auto_Sened_SMS_Vaght_Emroz", {4, 15}},
        {"Auto_Sened_SMS_Vaght_Dehi", {21, 22}},   {"Auto_Sened_SMS_Sarresid_Cheque", {23}},
        {"Auto_Sened_SMS_Bedehi", {24}},           {"Auto_Sened_SMS_CallerID", {25}},
    };
    return s;
}

int topFive(Database& db, AppState& state, const TopFiveSender& s) {
    RunGuard guard;
    if (!guard.entered) return 0;
    const int op = messaging::sms::configuredOperator(db);
    Add_Debug_Log(state, " " + s.name + " ");
    // The procedure selects by sending window and up to 10 rows, not by written date and up to 5.
    if (op == messaging::sms::DatabaseProcedure)
        return runProcedureOne(db, state, state.Program_Tarikh, messaging::sms::nowSaat(), s.procedureHeading);
    return sendSelected(db, state, messaging::sms::dateSelection(state.Program_Tarikh, s.headings), {}, op);
}

// The body of sp_send_sms / sp_send_sms_all: the senders' own selection, sent through
// operator 1's account.
procedures::Result procedureSend(Database& db, const AppState& callerState, const procedures::Params& in, bool all) {
    AppState state = callerState;
    // The all form has no @code_babat parameter; 0 selects every heading.
    const int heading = all ? 0 : in.text("@code_babat").toInt();
    procedures::Result r;
    r.columns = {"s_result"};
    // The operator is fixed here: passing on the configured one (4) would make sendSelected only
    // stamp the rows. No RunGuard is taken, since the routine that calls the procedure holds it
    // and a second one would not be entered.
    const int sent = windowSend(db, state, in.text("@tarikh"), in.text("@saat"), heading, messaging::sms::AccountService);
    r.rows.push_back({{"s_result", sent}});
    return r;
}

}  // namespace

int Auto_Sened_SMS(Database& db, AppState& state, const QString& tarikh, const QString& saat, const QString& code_babat) {
    RunGuard guard;
    if (!guard.entered) return 0;
    Add_Debug_Log(state, " Auto_Sened_SMS(" + tarikh + "," + saat + "," + code_babat + ")");
    Add_Debug_Log(state, " Babat : " + Name_Babat_SMS(db, code_babat));
    bool numeric = false;
    // Text such as 14a fails the conversion, and 0 would reach windowSelection as every heading;
    // both end the call below.
    const int heading = code_babat.trimmed().toInt(&numeric);
    if (!numeric || heading == 0) return 0;   // never the general send by accident
    const int op = messaging::sms::configuredOperator(db);
    if (op == messaging::sms::DatabaseProcedure) return runProcedureOne(db, state, tarikh, saat, heading);
    return windowSend(db, state, tarikh, saat, heading, op);
}

// Passes heading 0, so the 10-row limit is shared by all headings together instead of applying to
// one.
int Sened_All_SMS_IN_Condition(Database& db, AppState& state, const QString& tarikh, const QString& saat) {
    RunGuard guard;
    if (!guard.entered) return 0;
    Add_Debug_Log(state, " Sened_All_SMS_IN_Condition(" + tarikh + "," + saat + ")");
    const int op = messaging::sms::configuredOperator(db);
    if (op == messaging::sms::DatabaseProcedure) {
        Add_Debug_Log(state, " exec sp_send_sms_all " + QStringList{quoted(tarikh), quoted(saat), "4", "0", "0"}.join(','));
        const procedures::Result r = procedures::call(
            db, state, kSendAll,
            {{"@tarikh", tarikh}, {"@saat", saat}, {"@sms_operator", 4}, {"@param4", 0}, {"@param5", 0}});
        Add_Debug_Log(state, " SP sp_send_sms_all : (" + tarikh + "," + saat + ")");
        return r.rows.empty() ? 0 : r.rowValue(0, "s_result").toInt();
    }
    return windowSend(db, state, tarikh, saat, 0, op);
}

// Takes no RunGuard, because the routine it calls does; with one held here that call would return
// 0.
int Auto_Sened_SMS_Emroz(Database& db, AppState& state, const QString& code_babat) {
    return Auto_Sened_SMS(db, state, state.Program_Tarikh, messaging::sms::nowSaat(), code_babat);
}

int Auto_Sened_SMS_Emroz(AppState& state, const QString& code_babat) {
    return state.db ? Auto_Sened_SMS_Emroz(*state.db, state, code_babat) : 0;
}

int Sened_Top_SMS_Babat(Database& db, AppState& state, int code_babat, int count) {
    RunGuard guard;
    if (!guard.entered || count <= 0) return 0;
    // No procedure form: with operator 4 the rows are only stamped.
    return sendSelected(db, state, messaging::sms::headingSelection(code_babat, count), {}, messaging::sms::configuredOperator(db));
}

QStringList namedSenders() {
    QStringList names;
    for (const auto& s : topFiveSenders()) names << s.name;
    for (const auto& s : headingSenders()) names << s.name;
    return names;
}

// Looks through the top-five senders first, then the heading senders. A heading sender adds up the
// counts of its runs; each run takes and releases the guard itself, so it must not be held here.
int runNamedSender(Database& db, AppState& state, const QString& name) {
    for (const auto& s : topFiveSenders())
        if (s.name == name) return topFive(db, state, s);
    for (const auto& s : headingSenders()) {
        if (s.name != name) continue;
        int sent = 0;
        for (int h : s.headings) sent += Auto_Sened_SMS_Emroz(db, state, QString::number(h));
        return sent;
    }
    return 0;
}

int Auto_Sened_SMS_Tashkil_Parvandeh(AppState& state) {
    return state.db ? runNamedSender(*state.db, state, "Auto_Sened_SMS_Tashkil_Parvandeh") : 0;
}

// Uses the sending service whatever operator is configured. Nothing is claimed or recorded in
// auto_sms, so a repeated call hands the same text over again.
qint64 Sened_SMS_With_Dll(Database& db, AppState& state, const QString& message, const QString& numbers) {
    std::unique_ptr<messaging::sms::SmsProvider> provider = messaging::sms::providerFor(db, state, messaging::sms::SendingService);
    if (!provider) return 0;
    messaging::sms::showSending(state, true);
    const messaging::sms::SendResult r = messaging::sms::offWindowThread([&] { return provider->sendSms(numbers, message); });
    messaging::sms::showSending(state, false);
    Add_Debug_Log(state, "Sened_SMS_With_Dll: " + outcomeText(r) + " " + r.detail);
    if (r.outcome == messaging::sms::SendResult::Outcome::Answered && !r.numberMissing) return r.answer;
    messaging::sms::reportStatus(state, r.numberMissing || r.outcome != messaging::sms::SendResult::Outcome::Answered
                                            ? messaging::sms::problemText(r)
                                            : QStringLiteral(" پیامک پذیرفته نشد (کد %1) ").arg(r.answer));
    return 0;
}

namespace sms {
// The parameter names must match those passed by runProcedureOne and Sened_All_SMS_IN_Condition.
// procedureSend reads only @tarikh, @saat and, in the one-heading form, @code_babat; the operator
// and the numbered parameters do not affect the send.
void registerSendProcedures() {
    procedures::registerProcedure({kSendOne,
                                   {"@tarikh", "@saat", "@code_babat", "@sms_operator", "@param5", "@param6"},
                                   {},
                                   {"s_result"},
                                   [](Database& db, const AppState& st, const procedures::Params& in) {
                                       return procedureSend(db, st, in, false);
                                   }});
    procedures::registerProcedure({kSendAll,
                                   {"@tarikh", "@saat", "@sms_operator", "@param4", "@param5"},
                                   {},
                                   {"s_result"},
                                   [](Database& db, const AppState& st, const procedures::Params& in) {
                                       return procedureSend(db, st, in, true);
                                   }});
}
}  // namespace sms

}  // namespace clinic::messaging
