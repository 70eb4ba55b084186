/*
 * Runs the ordered steps of the main window's opening and closing. firstShowing() goes from the
 * shift choice through messaging, lookups and gifts, and may stop early; closing() offers a
 * backup, opens the web links and, from a set hour on, sends the mail and exports the day. Both
 * read their choices from the settings tables and the user's rights, keep results in the shared
 * AppState, and reach the screen only through the prompts and step slots. The state's database
 * must be set before closing() is called, and before firstShowing() is called for a logged-in
 * user.
 */
#include "core/app/LifeCycle.h"

#include "core/db/Database.h"
#include "core/errors/ErrorHandler.h"
#include "core/log/SqlTextLog.h"
#include "core/log/Trace.h"
#include "core/module/ReceptionHooks.h"
#include "core/money/Money.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic {

namespace {
// Runs a slot if it is filled; otherwise gives the empty value of its result type: false, 0 or an
// empty string. So an unset yesNo counts as No and an unset smsOnline as offline.
template <typename F, typename... A>
auto call(const F& f, A&&... a) {
    if (f) return f(std::forward<A>(a)...);
    using R = decltype(f(std::forward<A>(a)...));
    // A void slot has no value to give, so this branch is left out for it at compile time.
    if constexpr (!std::is_void_v<R>) return R{};
}
}  // namespace

// The pointer is not tested here: callers rely on a database being present.
Database& LifeCycle::db() { return *m_state.db; }

bool LifeCycle::firstShowing() {
    // Without a login nothing runs, yet the answer is true, because false would tell the caller
    // that the user cancelled.
    if (!m_state.Program_Login) return true;
    Database& d = db();

    // 1. Shift and working date, unless the centre works without shifts.
    if (!settingFlag(d, "settingd", "no_select_shift")) {
        // The slot is tested by hand instead of through call(), whose false for an empty slot
        // would read as a cancelled choice.
        if (m_steps.chooseShiftAndDate && !m_steps.chooseShiftAndDate(m_state)) return false;
    }
    // 2. Automatic messaging follows the user's right.
    m_state.Program_Auto_SMS = m_state.right("ab_send_Auto_SMS");
    call(m_steps.autoSmsSwitch, m_state, m_state.Program_Auto_SMS, false);
    // 3. Debug: the database's triggers.
    if (m_state.Program_Debug) {
        call(m_prompts.message, QStringLiteral(" Begin first_program_parameter_setting \n\r list_triggers : \n\r\n\r") +
                                    List_Triggers(d) + "\n\r" + "\n\r" + "sample del trigger  :" + "\n\r" +
                                    "DROP TRIGGER trigger_name  ");
    }
    // 4. Post-login initialisation.
    if (m_steps.postLoginInitialisation && !m_steps.postLoginInitialisation(m_state)) {
        // Tells this false apart from the one for a cancelled shift choice, which leaves the flag
        // unset.
        m_endRequested = true;
        return false;
    }
    // 5.
    if (m_state.Program_Debug)
        call(m_prompts.message, QStringLiteral(" End first_program_parameter_setting \n\r Last_Tarikh_Morajeat=") +
                                    call(m_steps.lastDataDate, m_state));
    // 6-8. Text-message service.
    smsService();
    // 9. Wallpapers.
    call(m_steps.startWallpapers, m_state);
    // 10. The all-doctors turn display is given its first date by the book that opens it.
    // 11. Caller identification.
    if (m_state.right("ab_CallerID")) call(m_steps.openCallerId, m_state);
    // 12. Lookups.
    call(m_steps.openLookups, m_state);
    // 13. The imaging link expects exactly one active program row.
    checkLinkProgram();
    // 14. Debug: the trace memo.
    if (m_state.Program_Debug) call(m_steps.showTraceMemo, m_state);
    // 15-16. Birthday discount and festival gift. They run before the window loop, so a
    // failure is reported here and the desk still opens: the day's work does not wait on
    // a gift, and a later start tries again.
    auto sideTask = [](const std::function<void()>& task) {
        // Each task has its own try, so a failed birthday discount does not keep the festival gift
        // from running.
        try {
            task();
        } catch (const std::exception& e) {
            if (ErrorHandler* h = ErrorHandler::instance()) h->handle(e);
            else ErrorHandler::logToFile(QString::fromUtf8(e.what()));
        }
    };
    sideTask([&] {
        // The amount is rounded before the test, so one that rounds to zero starts nothing.
        if (Money::parse(settingText(d, "settingb", "mablagh_takhfif_tavalod")).rounded() > Money())
            Add_mablagh_takhfif_tavalod(d, m_state, m_state.Program_Tarikh_Shift);
    });
    sideTask([&] {
        if (settingFlag(d, "settingc", "active_takhfif_eid")) festivalGift();
    });
    // 17-19.
    Add_Debug_Log(m_state, " Active lookups ");
    Add_Debug_Log(m_state, "Begin Active_CDS_Filter_Lookup_Combo_Box ");
    call(m_steps.setupFilterLookups, m_state);
    Add_Debug_Log(m_state, "End Active_CDS_Filter_Lookup_Combo_Box ");
    Add_Debug_Log(m_state, " bimeh_salamat_iranian_set_open ");
    call(m_steps.loadHealthInsuranceSettings, m_state);
    return true;
}

// Settles the automatic sending switch after firstShowing() has set it from the user's right.
// Operator 0 turns it off, 4 turns it on, and 1 keeps it only while the sender is online and has
// credit; other numbers leave it as the right set it. Text that is not a number reads as 0.
void LifeCycle::smsService() {
    Database& d = db();
    const int op = settingText(d, "setting", "sms_operator").toInt();
    // The second flag asks for the red caption, which marks a switch turned off here; the first
    // setting in firstShowing() passes false for it.
    auto switchOff = [&] {
        m_state.Program_Auto_SMS = false;
        call(m_steps.autoSmsSwitch, m_state, false, true);
    };
    if (op == 1 && m_state.Program_Auto_SMS) {
        const bool online = call(m_steps.smsOnline, m_state);
        if (!online) {
            call(m_prompts.message, QStringLiteral(". ارتباط با اينترنت قطع مي باشد  لطفا\" با مسئول پشتيباني هماهنگي شود "));
            call(m_prompts.message, QStringLiteral(". پس از وصل شدن به ابنترنت جهت ارسال اتوماتيك پيامك مجددا وارد سيستم شويد  "));
            switchOff();
        } else {
            static const char* flags[] = {"SMS_Sarjame_Payan_Shift", "SMS_Auto_Send_Payment", "SMS_Auto_Send_Vaght_Farda",
                                          "SMS_Auto_Send_Vaght_Emroz", "SMS_Tarikh_Tavalod", "SMS_Auto_Send_Auto_List"};
            bool any = false;
            for (const char* f : flags) any = any || settingFlag(d, "setting", f);
            // The credit is asked for only when at least one kind of automatic message is active.
            if (any) {
                const qint64 credit = call(m_steps.smsCredit, m_state);
                if (credit < 10000)
                    call(m_prompts.message, QStringLiteral(" .  اعتبار پيامك شما پايان يافته است لطفا\" با مسئول پشتيباني هماهنگي شود "));
                // Two limits: a credit of 20000 passes quietly, 5000 brings the message but
                // sending stays on, and 50 brings the message and turns sending off.
                if (credit < 100) switchOff();
            }
        }
    } else if (op == 0) {
        switchOff();
    }
    if (op == 4) {
        // The server's own procedures send: the switch is on whatever the right said.
        m_state.Program_Auto_SMS = true;
        call(m_steps.autoSmsSwitch, m_state, true, false);
    }
}

void LifeCycle::checkLinkProgram() {
    Database& d = db();
    if (d.scalar("SELECT count(*) FROM link_program WHERE active <> 0").toInt() > 1)
        call(m_prompts.message, QStringLiteral(" Record Count for Active program must be One in link_porgram  "));
}

// Gives the patients the credit gift of a festival day. The working date, not the clock, picks the
// calendar row; the gift then needs its flag, an amount above zero, no entry in the transaction
// log and the user's Yes.
void LifeCycle::festivalGift() {
    Database& d = db();
    const QString date = m_state.Program_Tarikh_Shift;
    const Row day = d.first("SELECT * FROM tarikh WHERE tarikh = ?", {date});
    if (!day.has("tarikh")) return;   // no calendar row for the day: nothing to give
    const bool hedyeh = day.has("hedyeh") && day.flag("hedyeh");
    const Money amount = Money::fromVariant(day.value("mablagh_hedyeh")).rounded();
    if (!hedyeh || amount <= Money()) return;
    const qint64 kind = settingText(d, "settinga", "code_darman_takhfif_etebari").toLongLong();
    // Code and date together identify the gift in the log; this lookup is what keeps a second
    // start on the same date from giving it again.
    if (Check_Transaction_Log(d, m_state, kind, date)) return;   // already given today
    // The note about the server's version said nothing to a receptionist on this program's
    // databases: only the request to wait is shown.
    call(m_prompts.message, QStringLiteral(" جهت ثبت هدیه اعیاد و پیامک مربوطه لطفا شکیبا باشید "));
    // After a No nothing has been recorded here, so the next start asks again.
    if (!call(m_prompts.yesNo, QStringLiteral(" آیا ثبت هدیه بابت اعیاد برای کلیه بیماران انجام شود ؟ "))) return;
    const QString amountText = amount.toPlainText();
    HedyehMorajeat h;
    h.name = " hedyeh _takhfif_eid ";
    h.tarikh = date;
    h.mablagh = amountText;
    h.sendSms = settingFlag(d, "settingc", "sms_takhfif_eid");
    h.smsHeading = "35";
    // The same code that the log lookups search by.
    h.babatSabt = QString::number(kind);
    h.sharh = "hedyeh _takhfif_eid " + date + " " + amountText;
    h.tozihat = " hedyeh _takhfif_eid " + date + " " + amountText;
    h.codeUser = QString::number(m_state.Program_Code_User);
    h.codeShift = QString::number(m_state.Program_Code_Shift);
    h.codeBimeh = settingText(d, "settinga", "code_bimeh_takhfif_etebari");
    h.codeBakhsh = settingText(d, "settinga", "code_bakhsh_takhfif_etebari");
    h.codePezeshk = settingText(d, "settinga", "code_pezeshk_takhfif_etebari");
    h.codeDarman = settingText(d, "settinga", "code_darman_takhfif_etebari");
    h.smsText = day.has("text_hedyeh") ? day.text("text_hedyeh") : QString();
    try {
        Add_Record_Hedyeh_Morajeat(d, m_state, h);
    } catch (const std::exception&) {
        // The outcome is judged by the transaction log below.
    }
    // The log had no entry before the call, so finding one now counts as success, even if an
    // exception was caught on the way.
    call(m_prompts.message, Check_Transaction_Log(d, m_state, kind, date)
                                ? QStringLiteral(" ثبت  تخفیف اعتباری و پیامک اعیاد انجام شد  لطفا لیست پذیرش و لیست پیامک چک شود  \n\r  ارسال کلی پیامک انجام شود  ")
                                : QStringLiteral("  ثبت بدرستی انجام نشد  "));
}

// Runs the closing steps one after the other, or none of them when the setting turns them off.
// Each status text gets the current time added, so the line shows which step is under way.
void LifeCycle::closing() {
    Database& d = db();
    if (settingFlag(d, "settingd", "no_checking_on_program_exit")) return;
    auto task = [&](const QString& t) { call(m_prompts.task, t + Clock::now().toString("HH:mm:ss")); };
    if (m_state.right("AB_BackUp")) {
        task(" Backup ...       ");
        // The offer needs the setting, a server name of exactly "." and, above, the backup right;
        // the backup itself then waits for a Yes.
        if (settingFlag(d, "setting", "backup_on_exit") && m_state.Program_Server == ".") {
            call(m_prompts.message, QStringLiteral("  پيشنهاد مي شود  از برنامه فايل پشتيبان تهيه شود و بر روي سي دي رايت شود "));
            if (call(m_prompts.yesNo, QStringLiteral("  آيا عمليات پشتيبان گيري انجام شود ؟ ")))
                call(m_steps.backupDatabase, m_state);
        }
        task(" Backup Done       ");
    }
    task(" open_list_link ...       ");
    openListLink();
    task(" open_list_link Done       ");
    const int hour = Clock::now().time().hour();
    // Whole hours are compared: with 14 in the setting, closing at 13:59 skips the mail and the
    // export, and at 14:00 both are reached. Text that is not a number reads as 0, which lets
    // every hour pass.
    const int backupHour = settingText(d, "setting", "time_auto_backup").toInt();
    // The mail also needs its own setting, while the export below depends on the hour alone.
    if (hour >= backupHour && settingFlag(d, "settinga", "email_after_backup_time_on_close")) {
        task(" Send_Email_To_Modir_Main_Form ...       ");
        call(m_steps.sendManagerMail, m_state);
        task(" Send_Email_To_Modir_Main_Form Done       ");
    }
    if (hour >= backupHour) {
        task(" Export To Excel  ....     ");
        call(m_steps.exportDayToWorkbooks, m_state);
    }
}

void LifeCycle::openListLink() {
    Database& d = db();
    const bool search = settingFlag(d, "settinga", "link_search");
    const bool every = settingFlag(d, "settinga", "link_search_evrey_close");
    // With both settings on, the links open at every closing; with link_search alone, only from
    // the backup hour on; without link_search, not at all.
    if (!(search && every)) {
        if (!search) return;
        if (Clock::now().time().hour() < settingText(d, "setting", "time_auto_backup").toInt()) return;
    }
    // The sender's online state is the program's test of an Internet connection.
    if (!call(m_steps.smsOnline, m_state)) return;
    // A database without the table simply has no links, and the query below would fail on it.
    if (!d.tableExists("list_link")) return;
    for (const Row& r : d.rows("SELECT link_st FROM list_link WHERE active <> 0"))
        call(m_steps.openUrl, r.text("link_st").trimmed());
}

}  // namespace clinic
