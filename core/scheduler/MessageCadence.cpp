// The text-message cadence: which messages are created and sent at which second, minute
// divisor and time window. Runs only while sending is on and this workstation holds the
// sender lease. The generators keep themselves from queueing a message twice, so creating
// every 15 or 20 minutes inside a window queues each message once.
#include "core/calendar/DayWalks.h"
#include "core/money/Money.h"
#include "core/scheduler/Scheduler.h"
#include "core/scheduler/SchedulerTexts.h"
#include "core/state/AppState.h"

namespace clinic::scheduler {

void Scheduler::messageCadence(const TickTime& t) {
    const QString& tarikh = m_state.Program_Tarikh;
    // 8. The whole queue, each row inside its own validity (the sender's rule).
    guarded("whole queue", [&] {
        if (t.at(0, 5)) step(texts::wholeQueue(), "Sened_All_SMS_IN_Condition", {tarikh, t.T});
    });
    // 9. Payments reported to the manager (queued when the reception saves a payment).
    guarded("payments to the manager", [&] {
        if (t.at(0, 5) && flag("setting", "SMS_Auto_Send_Payment"))
            step(texts::paymentsToManager(), "Auto_Sened_Auto_List_SMS_For_Payment");
    });
    guarded("tomorrow's appointments", [&] { tomorrowsAppointments(t); });
    guarded("today's appointments", [&] { todaysAppointments(t); });
    guarded("yesterday's figures", [&] { yesterdaysFigures(t); });
    guarded("birthdays and daily patient messages", [&] { dailyPatientMessages(t); });
}

// 10 and 11: created every 15 minutes, sent every 10, at second 15.
void Scheduler::tomorrowsAppointments(const TickTime& t) {
    const bool create = t.at(15, 15), send = t.at(15, 10);
    if (!create && !send) return;
    if (!inside(t, "setting", "SMS_Vaght_Farda_Time_From", "SMS_Vaght_Farda_Time_To")) return;
    const bool patients = flag("setting", "SMS_Auto_Send_Vaght_Farda");
    const bool eachForDoctor = flag("setting", "SMS_Vaght_Dehi_Be_Pezeshk");
    const bool listForDoctor = flag("setting", "SMS_Vaght_Dehi_Be_Pezeshk_Koli");
    const QVariantList date{m_state.Program_Tarikh};
    if (create) {
        if (patients) step(texts::tomorrowCreate(), "list_bimaran_send_vaght_dehi_Farda", date);
        if (eachForDoctor) step(texts::tomorrowDoctorEachCreate(), "list_pezeshkan_send_vaght_bimaran", date);
        if (listForDoctor) step(texts::tomorrowDoctorAllCreate(), "List_Pezeshkan_Daray_Vaght_Farda", date);
    }
    if (send) {
        if (patients) {
            task(texts::tomorrowSend());
            trace(texts::tomorrowSend());
            run("Auto_Sened_Auto_List_SMS_Vaght_Farda");
            run("Sened_Top_SMS_Babat", {32, 20});   // heading 32, at most 20 rows
            task(QString());
        }
        if (eachForDoctor) step(texts::tomorrowDoctorEachSend(), "Auto_Sened_Auto_List_SMS_Vaght_Pezeshk");
        if (listForDoctor) step(texts::tomorrowDoctorAllSend(), "Auto_Sened_Auto_List_SMS_List_Vaght_Pezeshk");
    }
}

// 12 and 13 at second 20 (with yesterday's no-shows), 14 the cancellations at second 55.
void Scheduler::todaysAppointments(const TickTime& t) {
    const bool create = t.at(20, 15), send = t.at(20, 10);
    if ((create || send) && flag("setting", "SMS_Auto_Send_Vaght_Emroz") && insideTodayWindow(t)) {
        if (create) {
            step(texts::todayCreate(), "list_bimaran_send_vaght_dehi_Emoz", {m_state.Program_Tarikh});
            if (flag("setting", "SMS_Be_BadGholhay_Diroz"))
                step(texts::noShowsCreate(), "list_bimaran_send_Vaght_Cancel", {m_state.Program_Tarikh});
        }
        if (send) step(texts::todaySend(), "Auto_Sened_SMS_Vaght_Emroz");
    }
    if (t.at(55, 10) &&
        (flag("settinga", "sms_cancel_vaght_be_bimar") || flag("settinga", "sms_cancel_vaght_be_pezeshk")) &&
        insideTodayWindow(t))
        step(texts::cancelledSend(), "Auto_Sened_SMS_Vaght_Dehi");
}

// 15 to 20: yesterday's income, each patient's account and each doctor's work, each
// created every 15 minutes and sent every 10 at its own second, inside today's window.
void Scheduler::yesterdaysFigures(const TickTime& t) {
    struct Send {
        QString text;
        const char* routine;
    };
    struct Kind {
        int second;
        const char* flag;
        QString createText;
        const char* createRoutine;
        std::vector<Send> sends;
    };
    const Kind kinds[] = {
        {25, "SMS_Karkerd_Diroz", texts::yesterdayIncomeCreate(), "Add_List_Auto_SMS_Daramad_Roz",
         {{texts::yesterdayIncomeSend(), "Auto_Sened_Auto_List_SMS_Daramad"},
          {texts::shiftTotalSend(), "Auto_Sened_SMS_Payan_Shift"}}},
        {55, "SMS_Pardakh_Diroz_Baray_Har_Bimar", texts::patientAccountsCreate(), "list_bimaran_send_Morajeh_Diroz",
         {{texts::patientAccountsSend(), "Auto_Sened_SMS_Morajeh_Diroz"}}},
        {50, "SMS_Karkerd_Diroz_Baray_Har_Pezeshk", texts::doctorWorkCreate(), "Add_List_Auto_SMS_Karkerd_Pezeshkan",
         {{texts::doctorWorkSend(), "Auto_Sened_SMS_Karkerd_Pezeshkan"}}},
    };
    for (const Kind& k : kinds) {
        const bool create = t.at(k.second, 15), send = t.at(k.second, 10);
        if (!create && !send) continue;
        if (!flag("setting", k.flag) || !insideTodayWindow(t)) continue;
        if (create) step(k.createText, k.createRoutine);
        if (send)
            for (const Send& s : k.sends) step(s.text, s.routine);
    }
}

// 21 and 22: birthdays, periodic reminders, surveys, cheques and debts, created at second
// 30 and sent at second 40 of every 20th minute inside the birthday window.
void Scheduler::dailyPatientMessages(const TickTime& t) {
    const bool create = t.at(30, 20), send = t.at(40, 20);
    if (!create && !send) return;
    if (!flag("setting", "SMS_Tarikh_Tavalod")) return;
    if (!inside(t, "setting", "SMS_Tarikh_Tavalod_Time_From", "SMS_Tarikh_Tavalod_Time_To")) return;
    if (create) createDailyPatientMessages();
    else sendDailyPatientMessages(t);
}

QString Scheduler::walked(const calendar::DateStep& s) {
    if (s.ok()) return s.tarikh;
    trace(s.message);
    return QStringLiteral("00");
}

void Scheduler::createDailyPatientMessages() {
    const QString& tarikh = m_state.Program_Tarikh;
    step(texts::birthdayCreate(), "list_bimaran_send_tarikh_tavalod", {m_state.Program_Tarikh_Shift});
    if (number("setting", "SMS_Yadavari_Dorei_Roze") > 1)
        step(texts::periodicCreate(), "list_bimaran_send_Yadavari_Dorei",
             {walked(calendar::Tarikh_Yadavari_Dorei(db(), tarikh))});
    if (number("setting", "SMS_Rezayat_Kari_Roze") > 1)
        step(texts::surveyCreate(), "list_bimaran_send_Nazarsanji", {walked(calendar::Tarikh_Rezayat_Kari(db(), tarikh))});
    if (flag("settinga", "sms_sarresid_check"))
        step(texts::chequeCreate(), "Add_List_Auto_SMS_Sarresid_Cheque", {tarikh}, texts::stepDone());
    const int days = number("settinga", "sms_bedehi_after_x_dey");
    if (days > 1) {
        const qint64 leastDebt =
            Money::parse(text("settinga", "sms_bedehi_bozorgtar_az_Y_after_x_dey_Mablaghesh")).toWhole();
        step(texts::debtCreate(), "list_bimaran_send_Bedehi",
             {walked(calendar::Tarikh_N_Roz_Ghabl(db(), days, tarikh)), leastDebt}, texts::stepDone());
    }
}

void Scheduler::sendDailyPatientMessages(const TickTime& t) {
    const QString& tarikh = m_state.Program_Tarikh;
    const QString done = texts::stepDone(), doneLast = texts::stepDoneLast();
    step(texts::birthdaySend(), "Auto_Sened_SMS_Tavalod", {}, done);
    step(texts::newFileSend(), "Auto_Sened_SMS_Tashkil_Parvandeh", {}, done);
    // Headings 34 (care advice after treatments) and 35 (festivals).
    for (const auto& [stepText, heading] : {std::pair{texts::treatmentsSend(), QStringLiteral("34")},
                                            std::pair{texts::festivalsSend(), QStringLiteral("35")}}) {
        // The step text is traced first, then the call itself.
        task(stepText);
        trace(stepText);
        trace(QStringLiteral("Auto_Sened_SMS(") + tarikh + "," + t.T + "," + heading);
        run("Auto_Sened_SMS", {tarikh, t.T, heading});
        task(done);
    }
    if (number("setting", "SMS_Yadavari_Dorei_Roze") > 1) step(texts::periodicSend(), "Auto_Sened_SMS_Yadavari_Dorei", {}, done);
    if (number("setting", "SMS_Rezayat_Kari_Roze") > 1) step(texts::surveySend(), "Auto_Sened_SMS_Nazarsanji", {}, done);
    if (flag("settinga", "sms_sarresid_check")) step(texts::chequeSend(), "Auto_Sened_SMS_Sarresid_Cheque", {}, done);
    if (number("settinga", "sms_bedehi_after_x_dey") > 1) step(texts::debtSend(), "Auto_Sened_SMS_Bedehi", {}, done);
    if (!text("settinga", "sms_tashakor_az_tamas_shoma").trimmed().isEmpty())
        step(texts::callerThanksSend(), "Auto_Sened_SMS_CallerID", {}, done);
    // Referral messages: credit to the referrer (30), asking to refer (29), to the referred (31).
    if (flag("settingb", "sms_to_moraf_amount_of_credit"))
        step(texts::creditToReferrerSend(), "Auto_Sened_SMS_Emroz", {QStringLiteral("30")}, doneLast);
    if (flag("settingb", "sms_to_moraf_for_introduction"))
        step(texts::referrerAskSend(), "Auto_Sened_SMS_Emroz", {QStringLiteral("29")}, doneLast);
    if (flag("settingb", "sms_to_moraf_shodeh_for_introduction"))
        step(texts::referredSend(), "Auto_Sened_SMS_Emroz", {QStringLiteral("31")}, doneLast);
}

}  // namespace clinic::scheduler
