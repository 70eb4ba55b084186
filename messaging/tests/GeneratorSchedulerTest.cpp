// The scheduler reaches the generators by the names and arguments it calls them with: on
// a set clock, the first creating tick queues each kind, the next one nothing more.
#include "core/calendar/DayWalks.h"
#include "core/scheduler/Scheduler.h"
#include "messaging/tests/GeneratorTestFixture.h"

using namespace clinic;

namespace {

class GeneratorSchedulerTest : public test::GeneratorTest {};
CLINIC_ON_ENGINES(GeneratorSchedulerTest);

TEST_P(GeneratorSchedulerTest, CreatingTicksQueueEachMessageOnce) {
    state.Program_Auto_SMS = true;
    state.Computer_Name = "PC1";
    for (const char* f : {"SMS_Tarikh_Tavalod", "SMS_Auto_Send_Vaght_Farda", "SMS_Vaght_Dehi_Be_Pezeshk_Koli",
                          "SMS_Pardakh_Diroz_Baray_Har_Bimar", "SMS_Karkerd_Diroz_Baray_Har_Pezeshk",
                          "SMS_Auto_Send_Vaght_Emroz", "SMS_Karkerd_Diroz"})
        setSetting(db, "setting", f, 1);
    setSetting(db, "setting", "SMS_Rezayat_Kari_Roze", 2);
    setSetting(db, "setting", "SMS_Rezayat_Kari_Roze_TEXT", "how was your visit?");
    setSetting(db, "settinga", "sms_sarresid_check", 1);
    for (const char* w : {"SMS_Tarikh_Tavalod", "SMS_Vaght_Farda", "SMS_Vaght_Emroz"}) {
        setSetting(db, "setting", QString(w) + "_Time_From", "08:00");
        setSetting(db, "setting", QString(w) + "_Time_To", "20:00");
    }
    setSetting(db, "settingb", "sms_talvalod_adalt", "happy birthday");
    setSetting(db, "settinga", "sms_bedehi_after_x_dey", 2);
    setSetting(db, "settinga", "sms_bedehi_bozorgtar_az_Y_after_x_dey_Mablaghesh", "1000");
    patient({.code = 1, .tavalod = "1380/05/10", .lastVisit = Yesterday});
    patient({.code = 2, .mobile = "09122222222", .lastVisit = "1403/05/06", .debt = "5000"});
    visit({.bimar = 1, .bes = "1000", .pezeshk = 1});
    doctor(1, "09123333333", 20);
    slot({.bimar = 1});
    // Today's appointment, a visit marked for a survey on the day the survey looks back to,
    // and a cheque falling due today.
    patient({.code = 3, .mobile = "09124444444"});
    slot({.bimar = 3, .tarikh = Today, .saat = "18:00"});
    const calendar::DateStep surveyDay = calendar::Tarikh_Rezayat_Kari(db, Today);
    ASSERT_TRUE(surveyDay.ok());
    visit({.bimar = 3, .tarikh = surveyDay.tarikh, .survey = 1});
    db.exec("INSERT INTO cheque (sarresid, mablagh, code_noa) VALUES (?, 1000, 1)", {Today});

    scheduler::Scheduler s(state, scheduler::SchedulerUi{});
    s.start();
    auto at = [&](const char* hms) {
        Clock::setNow(QDateTime(QDate(2024, 7, 31), QTime::fromString(hms, "HH:mm:ss")));
        s.tick();
    };
    at("10:00:15");   // tomorrow's appointments
    at("10:00:20");   // today's appointments
    at("10:00:25");   // yesterday's income to the manager
    at("10:00:30");   // birthdays, surveys, cheques and debts
    at("10:00:50");   // doctors' work
    at("10:00:55");   // patients' accounts
    // Tomorrow's, the doctor's list, today's, income, birthday, survey, cheques, debt,
    // doctors' work, yesterday's account.
    const int headings[] = {3, 8, 4, 9, 1, 16, 23, 24, 19, 18};
    for (int h : headings) EXPECT_EQ(rows("code_babat=?", {h}), 1) << "heading " << h;
    const qint64 all = rows();
    for (const char* hms : {"10:15:15", "10:15:20", "10:15:25", "10:20:30", "10:15:50", "10:15:55"}) at(hms);
    EXPECT_EQ(rows(), all);
}

}  // namespace
