#pragma once
#include "core/db/Schema.h"
// A database with a due queue and the stand-in provider configured as operator 1
// (account service) and operator 2 (sending service), exchanges timing out after 1 s.
#include "core/connection/Ramz_Text.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"
#include "core/time/Clock.h"
#include "messaging/SmsAccount.h"
#include "messaging/standin/StandinProvider.h"

namespace clinic::test {

class SmsSendTest : public DbTest {
protected:
    // Must be the same day as the clock set in SetUp, written in the solar calendar; change them
    // together.
    static constexpr const char* Today = "1403/05/10";
    static constexpr const char* Tomorrow = "1403/05/11";
    static constexpr const char* Yesterday = "1403/05/09";

    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Program_Tarikh = Today;
        state.Program_Code_User = 7;
        // The registry's table (another desk's): the lists show the patient's name.
        schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(50)",
                                            "famil VARCHAR(50)", "Mobil VARCHAR(50)"});
        Clock::setNow(QDateTime(QDate(2024, 7, 31), QTime(10, 15)));
        ASSERT_TRUE(standin.start());
        configure(messaging::sms::AccountService);
        setSetting(db, "setting", "SMS_Host", standin.accountUrl());
        setSetting(db, "setting", "SMS_UserName", "clinic");
        // Passwords go through the account code and not through setSetting, so that they are
        // stored in the form the senders expect to read.
        messaging::sms::saveAccountPassword(db, "SMS_Password", "secret");
        setSetting(db, "setting", "sms_2_host", standin.serviceUrl());
        setSetting(db, "setting", "sms_2_username", "clinic2");
        messaging::sms::saveAccountPassword(db, "sms_2_password", "secret2");
        setSetting(db, "setting", "SMS_Timeout_Seconds", 1);
        // Once-only notices outlive a test, so one shown earlier would otherwise be missing from
        // statuses here.
        messaging::sms::resetOnceNotices();
        modules::setHook(messaging::sms::StatusHook, [this](AppState&, const QVariantList& a) {
            statuses << a.value(0).toString();
            return QVariant();
        });
    }
    void TearDown() override {
        // The hook captures this fixture and must be gone before the fixture is.
        modules::setHook(messaging::sms::StatusHook, nullptr);
        standin.stop();
        Clock::reset();
        DbTest::TearDown();
    }
    void configure(int op) { setSetting(db, "setting", "sms_operator", op); }

    // The defaults describe a row that is due now; a test changes only the field it is about.
    // sendAnswer is a QVariant so that NULL can be queued as well as a number.
    struct QueueRow {
        QString mobile = "09121234567";
        int heading = 12;
        QString tarikh = Today, sdate = Today, edate = Tomorrow, stime = "00:00", etime = "23:59";
        QVariant sendAnswer = 0;
        QString text = "salam";
    };
    // The columns for state, claim and attempts are left to the table's defaults, and saat starts
    // at 00:01 so that a later stamp of 10:15 shows.
    qint64 queue(const QueueRow& r) {
        return db.insertReturningId(
            "INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, tarikh, saat, code_babat, SendAnswer, sdate, edate, stime, etime) "
            "VALUES (?,?,?,'00:01',?,?,?,?,?,?)",
            {r.mobile, r.text, r.tarikh, r.heading, r.sendAnswer, r.sdate, r.edate, r.stime, r.etime}, "id");
    }
    Row row(qint64 id) { return db.first("SELECT * FROM auto_sms WHERE id=?", {id}); }

    messaging::sms::standin::StandinProvider standin;
    QStringList statuses;
};

}  // namespace clinic::test
