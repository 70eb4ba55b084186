#pragma once
// A database with the centre's first mail account pointing at the stand-in mail server, the
// clock at 2024-07-31 10:10, working date 1403/05/10 with its calendar year, and the few
// columns of the visit, patient, audit and appointment tables the summary reads.
#include "core/calendar/CalendarYear.h"
#include "core/db/Schema.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"
#include "messaging/mail/DailyMail.h"
#include "messaging/mail/MailAccount.h"
#include "messaging/smtp_standin/SmtpStandin.h"

namespace clinic::test {

class MailTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(server.start());
        qputenv("CLINIC_SMTP_CA_FILE", messaging::mail::standin::SmtpStandin::certificateFile().toUtf8());
        state.db = &db;
        state.Program_Tarikh = "1403/05/10";
        state.Computer_Name = "ws1";
        state.Program_Name_User = "reza";
        state.Program_Code_User = 7;
        state.Program_Start_Time = "2024/07/31 08:00:00";
        state.Program_DataBase = "Clinic";
        Clock::setNow(QDateTime(QDate(2024, 7, 31), QTime(10, 10)));
        messaging::mail::resetOnceNotices();
        ASSERT_TRUE(calendar::generateYear(db, "1403", calendar::realFirstWeekCode("1403")).ok);
        setSetting(db, "setting", "onvan", QStringLiteral("درمانگاه نمونه"));
        setSetting(db, "setting", "address", QStringLiteral("خیابان یک"));
        setSetting(db, "setting", "onvan_latin", "Sample Clinic");
        setSetting(db, "setting", "Email_ID_Manager", "boss@example.org");
        setSetting(db, "setting", "Email_ID_Support", "support@example.org");
        setSetting(db, "setting", "Email_SMTP", "127.0.0.1");
        setSetting(db, "setting", "Email_Port", QString::number(server.port()));
        setSetting(db, "setting", "Email_ID_Sender", "clinic@example.org");
        messaging::mail::saveProtected(db, "Email_Pass_Sender", "secret");
        setSetting(db, "settinga", "Time_Shift_24_Email_Info", "08:00");
        schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER", "insert_time {STAMP}", "code_pay INTEGER",
                                             "r_azad {MONEY}", "r_bimar {MONEY}", "r_bimeh {MONEY}", "r_mabeh {MONEY}",
                                             "r_takhfif {MONEY}", "r_bed {MONEY}", "r_bes {MONEY}"});
        schema::ensureTable(db, "bimaran", {"code_bimar INTEGER", "insert_time {STAMP}"});
        schema::ensureTable(db, "List_Del_Edit", {"id {ID}", "post_time {STAMP}", "code_amaliat INTEGER",
                                                  "code_system INTEGER"});
        schema::ensureTable(db, "vaght_dehi", {"id {ID}", "tarikh VARCHAR(10)", "saat VARCHAR(5)", "code_bimar INTEGER"});
    }
    void TearDown() override {
        server.stop();
        Clock::reset();
        DbTest::TearDown();
    }
    int run(AppState& s) { return messaging::mail::Ersal_Email_Gozaresh_Roz(*s.db, s, {nullptr, [this](const QString& t) { notices << t; }}); }
    qint64 recorded() { return db.scalar("SELECT COUNT(*) FROM Send_email_List WHERE tarikh = ?", {state.Program_Tarikh}).toLongLong(); }

    messaging::mail::standin::SmtpStandin server;
    QStringList notices;
};

}  // namespace clinic::test
