/*
 * Mails the working date's statistics to up to two recipients, each through its own account.
 * Ersal_Email_Gozaresh_Roz checks the off switch, the provider and the day's record, then reads
 * both accounts before anything is sent. Run::mail does one account: claim, build, send, record.
 * Two guards work together: the Send_email_List row closes the date for later runs, and the claim
 * keeps two workstations from mailing the same account at once.
 */
#include "messaging/mail/DailyMail.h"
#include "core/text/Digits.h"
#include "core/app/PostLogin.h"
#include "core/db/Database.h"
#include "core/log/Trace.h"
#include "core/module/NamedHooks.h"
#include "core/scheduler/TimedClaims.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "messaging/SmsAccount.h"
#include "messaging/mail/DailyStatistics.h"
#include "messaging/mail/MailAccount.h"
#include "messaging/mail/MailSchema.h"
#include "messaging/mail/MailTexts.h"

#include <atomic>

namespace clinic::messaging::mail {

namespace {
// Shared by the whole process and atomic, so of several threads that meet the problem together
// only one gives the notice.
std::atomic<bool> g_passwordNoticeGiven{false};

void say(const std::function<void(const QString&)>& f, const QString& text) {
    if (f) f(text);
}

// Holds references only, the caller's report included, so it must not outlive the call that
// creates it.
class Run {
public:
    Run(Database& db, AppState& state, const RunReport& report) : m_db(db), m_state(state), m_report(report) {}

    // One account's mail of the working date: claimed, sent, recorded; the claim is given
    // back on any failure so the date stays open.
    bool mail(int n, const MailAccount& account, const QString& to) {
        // The account number is part of the job name: daily_email_1 and daily_email_2 are claimed
        // and released independently.
        const QString job = QStringLiteral("daily_email_%1").arg(n);
        // Copied, so that the release names the same day as the claim even if the working date in
        // the state changes during the send.
        const QString day = m_state.Program_Tarikh;
        // A claim not obtained is no error: nothing is reported and the mail is not counted.
        if (!scheduler::claimPeriod(m_db, job, day, m_state.Computer_Name, Clock::now())) return false;
        try {
            const MailContext c = contextOf(m_db, m_state, Clock::now());
            // The time setting may be typed in Persian digits, so it is folded to Latin ones
            // before the period is worked out.
            const DailyStatistics s = Amar_Gozaresh_Roz(
                m_db, m_state, day, statisticsPeriod(c.now, toLatinDigits(settingText(m_db, "settinga", "Time_Shift_24_Email_Info"))));
            const net::MailMessage m{account.sender, net::addressList(to), Mozoo_Email_Gozaresh_Roz(c).trimmed(),
                                     Matn_Email_Gozaresh_Roz(s, c).trimmed(), false, {}};
            QString error;
            if (!send(account, m, &error)) {
                scheduler::releasePeriod(m_db, job, day, m_state.Computer_Name);
                say(m_report.notice, "ERROR: " + error);
                return false;
            }
        } catch (...) {
            // Building the statistics or the texts can end here as well as the send. The claim is
            // given back first, then the exception goes on to the caller, so the second account is
            // not tried after the first one threw.
            scheduler::releasePeriod(m_db, job, day, m_state.Computer_Name);
            throw;
        }
        // Outside the try on purpose of order: the mail is already out, so an exception from this
        // insert must not release the claim and let the same mail go again.
        Add_Record_Send_email_List_For_Today(m_db, m_state);
        return true;
    }

private:
    Database& m_db;
    AppState& m_state;
    const RunReport& m_report;
};
}  // namespace

QString busyCaption() { return QStringLiteral(" .....  در حال عملیات داخلی لطفا منتظر بمانید  .....  "); }
QString doneCaption() { return QStringLiteral(" .....  اتمام عملیات داخلی   .....  "); }
QString unreadablePasswordText() {
    return QStringLiteral("رمز حساب ایمیل در این رایانه خوانده نمی شود و ایمیلی ارسال نمی شود؛ "
                          "فایل installation.key رایانه ای که رمز در آن ثبت شده است را در پوشه برنامه "
                          "این رایانه کپی کنید");
}
void resetOnceNotices() { g_passwordNoticeGiven = false; }

bool mailMayBeTried(Database& db, AppState& state) {
    const int op = messaging::sms::configuredOperator(db);
    if (op != messaging::sms::AccountService && op != messaging::sms::SendingService && op != messaging::sms::DatabaseProcedure) return true;
    // An empty QVariant reads as false, so without a usable answer the mail is not tried.
    return modules::callHook("SMS_IsOnline", state).toBool();
}

bool daySent(Database& db, const QString& workingDate) {
    return db.scalar("SELECT COUNT(*) FROM Send_email_List WHERE tarikh = ?", {workingDate}).toLongLong() > 0;
}

void Add_Record_Send_email_List_For_Today(Database& db, AppState& state) {
    db.execute("INSERT INTO Send_email_List (tarikh, ins_time) VALUES (?, ?)", {state.Program_Tarikh, Clock::now()});
    Add_Debug_Log(state, QStringLiteral("Add_Record_Send_email_List_For_Today Done!"));
}

int Ersal_Email_Gozaresh_Roz(Database& db, AppState& state, const RunReport& report) {
    // The switch returns before any caption is written; past it, a normal return always ends with
    // the main caption, even when nothing was sent.
    if (settingFlag(db, "setting", "adam_ersal_email")) return 0;
    int sent = 0;
    // The day's record is tested once, before both accounts. Testing it again between them would
    // block the second mail, because the first has just written its row.
    if (mailMayBeTried(db, state) && !daySent(db, state.Program_Tarikh)) {
        say(report.caption, busyCaption());
        const QString latin = settingText(db, "setting", "onvan_latin").trimmed();
        // The Latin title is needed for both mails: while onvan_latin is blank, neither account is
        // used.
        const bool first = !latin.isEmpty() && !settingText(db, "setting", "Email_ID_Manager").trimmed().isEmpty();
        const bool second = !latin.isEmpty() && secondAccountInUse(db);
        // Both reads report into this one text, and whatever it holds afterwards stops both mails.
        // No claim has been made yet, so there is none to give back.
        QString problem;
        const MailAccount a1 = first ? mainAccount(db, problem) : MailAccount{};
        const MailAccount a2 = second ? secondAccount(db, problem) : MailAccount{};
        if (!problem.isEmpty()) {
            // A workstation without the centre's key sends nothing rather than send with a
            // wrong password; it says so once per run of the program.
            if (!g_passwordNoticeGiven.exchange(true)) {
                Add_Debug_Log(state, "mail account: " + problem);
                say(report.notice, unreadablePasswordText());
            }
        } else {
            Run run(db, state, report);
            // The account is tried only when its flag is set, and only a mail really sent raises
            // the count.
            if (first && run.mail(1, a1, settingText(db, "setting", "Email_ID_Manager").trimmed())) ++sent;
            if (second && run.mail(2, a2, a2.recipient)) ++sent;
        }
    }
    say(report.caption, doneCaption());
    say(report.caption, mainCaption(db, state));
    return sent;
}

}  // namespace clinic::messaging::mail
