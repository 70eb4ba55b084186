#include "core/app/PostLogin.h"

#include "core/auth/Login.h"
#include "core/calendar/DateStepping.h"
#include "core/calendar/DayWalks.h"
#include "core/db/Database.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/module/ReceptionHooks.h"
#include "core/state/AppState.h"

namespace clinic {

namespace {
// One count that a desk above keeps (0 while that desk is not built); the desk traces it.
int countOf(AppState& state, const char* hook, const QVariantList& args = {}) {
    return modules::callHook(hook, state, args).toInt();
}
}  // namespace

QString mainCaption(const QString& onvan, const AppState& s) {
    return onvan + "   " + QStringLiteral(" كاربر : ") + s.Program_Name_User + "  " + QStringLiteral(" امروز  : ") +
           s.Program_Tarikh + QStringLiteral("   شيفت :   ") + s.Program_Name_Shift + "   " + " Server=[" +
           s.Program_Server + "]  DataBase=[" + s.Program_DataBase + "]";
}

QString mainCaption(Database& db, const AppState& state) {
    return mainCaption(db.scalar("SELECT onvan FROM setting").toString(), state);
}

QString vahedPool(int codeNoaPool) {
    if (codeNoaPool == 1) return QStringLiteral("ریال");
    if (codeNoaPool == 2) return QStringLiteral("تومان");
    return {};
}

QString latestDataDate(AppState& state) {
    // Each desk that owns dated rows answers its latest date (empty while it is not built).
    QString latest;
    for (const char* hook : {modules::hooknames::LatestRecordsDate, modules::hooknames::LatestPictureDate,
                             modules::hooknames::LatestHospitalBillDate}) {
        const QString t = modules::callHook(hook, state).toString();
        if (t > latest) latest = t;
    }
    return latest;
}

int Tedad_Del_Edit_Paziresh(Database& db, const QString& fromDate, const QString& toDate) {
    return db.scalar("SELECT count(*) FROM list_del_edit WHERE code_system = 1 AND tarikh BETWEEN ? AND ?",
                     {fromDate, toDate}, 0).toInt();
}

int Tedad_Negetive_Payment(AppState& state, const QString& fromDate, const QString& toDate) {
    return countOf(state, modules::hooknames::NegativePaymentsBetween, {fromDate, toDate});
}

QString PostLogin::adminWarningText() {
    return QStringLiteral("!!!   هشدار با اين نام كاربري وارد شده ورود اطلاعات انجام ندهيد!!!!!  ");
}
QString PostLogin::oldVersionText() {
    return QStringLiteral(" Database or file version is old please contact with technical support... ");
}
QString PostLogin::dateTooEarlyText() {
    return QStringLiteral("  تاريخ هجري شمسي برنامه كوچكتر از حد مجاز است  ");
}
QString PostLogin::wrongDateText() { return QStringLiteral(". تاريخ هجري شمسي برنامه  اشتباه است  "); }

void PostLogin::say(const QString& text) const {
    if (m_prompts.message) m_prompts.message(text);
}

bool PostLogin::run() {
    AppState& s = m_state;
    // 1. The settings of this run, read once.
    const Row setting = m_db.first("SELECT * FROM setting");
    const Row settinga = m_db.first("SELECT * FROM settinga");
    // 2. Caption.
    if (m_hooks.setCaption) m_hooks.setCaption(mainCaption(setting.text("onvan"), s));
    // 3. The shared administrator name is for setting up, not for daily work.
    if (s.Program_Name_User == QLatin1String("admin")) say(adminWarningText());
    // 5. A database of another version is refused before anything is written.
    if (setting.integer("version") != s.Program_Version) {
        say(oldVersionText());
        return false;
    }
    // 6. Money unit.
    s.Program_Vahed_Pool = vahedPool(int(settinga.integer("code_noa_pool")));
    // 7. Latest data date.
    s.Last_Data_Date = latestDataDate(s);
    // 8. Menus and buttons.
    if (m_hooks.applyMenus) m_hooks.applyMenus(menuVisibility(setting, s));
    // 13. Working date, checked before the automatic postings so a refused date posts nothing.
    if (s.Program_Tarikh < QLatin1String("1390/01/01")) say(wrongDateText());
    if (!s.Program_admin && !s.right("ab_tarikh_kochektar") && s.Program_Tarikh < s.Last_Data_Date) {
        say(dateTooEarlyText());
        return false;
    }
    // 10. Yesterday's reception income.
    if (setting.flag("Auto_Sabte_Sanad_Daramad_Paziresh") && s.right("ab_Auto_Sabte_Sanade_Daramad_Paziresh")) {
        const calendar::DateStep day = calendar::Tarikh_Diroz(m_db, s.Program_Tarikh);
        if (day.ok()) modules::callHook(IncomePostingHook, s, {day.tarikh, s.Program_Code_User});
        else say(day.message);
    }
    // 11. Past visits recorded for good.
    if (setting.flag("Sabte_Daem_Morajat_Gozashte")) Sabt_Daem_Morajeat(m_db, s);
    // 12. Alarms.
    if (s.right("ab_moshahede_alarm")) alarms();
    // 14. The scheduler runs from here on.
    if (m_hooks.startScheduler) m_hooks.startScheduler(s);
    // 15. The login row.
    auth::Add_Record_Syslog(m_db, s.Program_Code_User, s.Program_Tarikh);
    // 16. Warning counters of the last month.
    counters();
    // 17. Panels and frame.
    if (m_hooks.applyPanels) m_hooks.applyPanels(panelVisibility(setting));
    return true;
}

void PostLogin::alarms() {
    AppState& s = m_state;
    const Row setting = m_db.first("SELECT alarm_hade_taghaza_anbar, alarm_sar_resid_check, alarm_labratvar FROM setting");
    if (setting.flag("alarm_hade_taghaza_anbar")) {
        const int n = countOf(s, modules::hooknames::GoodsAtReorderLevel);
        if (n > 0) say(QStringLiteral(". موجودي بعضي از كالاهاي انبار به حد تقاضا رسيده است  ") + QString::number(n));
    }
    if (setting.flag("alarm_sar_resid_check")) {
        const int n = countOf(s, modules::hooknames::ChequesDueOn, {s.Program_Tarikh});
        if (n > 0) {
            // Set before the message: the button blinks even when the box is dismissed at once.
            s.Cheque_Alarm = true;
            say(QStringLiteral("  تعداد چكهاي سر رسيد امروز :  ") + QString::number(n));
        }
    }
    if (setting.flag("alarm_labratvar")) {
        const int n = countOf(s, modules::hooknames::LabOrdersAlarmedOn, {s.Program_Tarikh});
        if (n > 0) say(QStringLiteral("  تعداد موارد تاريخ الارم لابراتوا ر  ") + QString::number(n));
    }
}

void PostLogin::counters() {
    AppState& s = m_state;
    // From the calendar row 32 rows before the working date (a failed walk gives the date itself).
    const calendar::DateStep step = calendar::Tarikh_N_Roz_Ghabl(m_db, 31, s.Program_Tarikh);
    if (!step.ok()) say(step.message);
    const QString from = step.tarikh;
    s.Tedad_Del_Edit = Tedad_Del_Edit_Paziresh(m_db, from, s.Program_Tarikh);
    s.Tedad_Negetive_Payment = Tedad_Negetive_Payment(s, from, s.Program_Tarikh);
    if (m_hooks.showCounters) m_hooks.showCounters(s.Tedad_Del_Edit, s.Tedad_Negetive_Payment);
}

}  // namespace clinic
