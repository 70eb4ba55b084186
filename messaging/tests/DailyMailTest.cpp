// The manager's daily summary: what the mail server receives, once per working date across
// runs and workstations, and what a failure leaves behind (nothing).
#include "core/log/SupportLog.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/scheduler/Scheduler.h"
#include "messaging/mail/MailTexts.h"
#include "messaging/tests/MailTestFixture.h"

#include <QFile>
#include <QTcpServer>

namespace clinic::test {
namespace {

// Adds to the mail fixture the rows and settings the summary depends on. The tests call run(),
// which returns how many mails went out, and compare that with what the local server received and
// what the database recorded.
class DailyMailTest : public MailTest {
protected:
    // The amounts are the same for each visit, so a total is a multiple of the visit count; only
    // the kind of payment and the sum paid vary.
    void visit(qint64 code, const QString& at, int pay, int bes) {
        db.exec("INSERT INTO morajeat (code_morajeh, insert_time, code_pay, r_azad, r_bimar, r_bimeh, r_mabeh, "
                "r_takhfif, r_bed, r_bes) VALUES (?, ?, ?, 1500, 1000, 500, 0, 100, 900, ?)",
                {code, QDateTime::fromString(at, "yyyy-MM-dd HH:mm"), pay, bes});
    }
    void secondAccount(const QString& port) {
        messaging::mail::saveProtected(db, "Email_SMTP01", "127.0.0.1");
        messaging::mail::saveProtected(db, "Email_Port01", port);
        messaging::mail::saveProtected(db, "Email_ID_Sender01", "other@example.org");
        messaging::mail::saveProtected(db, "Email_Pass_Sender01", "secret2");
        messaging::mail::saveProtected(db, "Email_ID_To01", "second@example.org");
    }
    // Listening without a port lets the system choose a free one. Its number is returned after the
    // socket has closed, so a connection there finds no listener.
    static quint16 closedPort() {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        return s.serverPort();   // closed again when s goes
    }
};

TEST_P(DailyMailTest, TheSummaryAsTheManagerReceivesIt) {
    // Visits 100..109 without 105 inside the span, one just before and one just after.
    const struct { qint64 code; int pay; int bes; } visits[] = {
        {100, 1, 1000}, {101, 1, 1000}, {102, 1, 1000}, {103, 3, 2500}, {104, 3, 2500},
        {106, 2, 100000}, {107, 4, -500}, {108, 0, 0}, {109, 0, 0},
    };
    // Nine visits give 9 x 1500 = 13,500 for Azad and 9 x 900 = 8,100 for Ghabel Pardakht. The
    // sums paid are 3,000 + 5,000 + 100,000 - 500 = 107,500, split by payment kind; the two visits
    // of kind 0 count only as records.
    for (const auto& v : visits) visit(v.code, "2024-07-30 09:00", v.pay, v.bes);
    // The day runs from 08:00 to 08:00, so these two visits miss it by a minute on either side.
    // Counting one would show at once, as 7777 in the sums and as code 99 or 110 in the span.
    visit(99, "2024-07-30 07:59", 1, 7777);
    visit(110, "2024-07-31 08:01", 1, 7777);
    // Here amaliat 1 counts as a deletion and 2 as an edit, while system picks the group: 1
    // Paziresh, 2 Bimaran, 3 Vaght Dehi, 4 Anbar. System 5 has no line in the summary and the
    // entry of 29 July is too old, so neither may appear.
    const struct { const char* at; int amaliat; int system; } audit[] = {
        {"2024-07-30 10:00", 1, 1}, {"2024-07-30 11:00", 1, 1}, {"2024-07-30 12:00", 2, 1}, {"2024-07-30 12:00", 1, 3},
        {"2024-07-31 07:00", 2, 4}, {"2024-07-30 12:00", 2, 2}, {"2024-07-30 12:00", 1, 5}, {"2024-07-29 12:00", 1, 1},
    };
    for (const auto& a : audit)
        db.exec("INSERT INTO List_Del_Edit (post_time, code_amaliat, code_system) VALUES (?, ?, ?)",
                {QDateTime::fromString(a.at, "yyyy-MM-dd HH:mm"), a.amaliat, a.system});
    int patient = 0;
    // Both ends of the span count: the patients entered at exactly 08:00 on either day make
    // Bimaran Jadid=2, and the one at 08:01 is left out.
    for (const char* at : {"2024-07-30 08:00", "2024-07-31 08:00", "2024-07-31 08:01"})
        db.exec("INSERT INTO bimaran (code_bimar, insert_time) VALUES (?, ?)",
                {++patient, QDateTime::fromString(at, "yyyy-MM-dd HH:mm")});
    // Of the four slots today only two count, since one has patient 0 and one has the time 00:00.
    // Tomorrow gives 1, the day after gives 3, and 1403/05/13 is beyond the summary.
    const struct { const char* day; const char* saat; int patient; } appointments[] = {
        {"1403/05/10", "09:00", 1}, {"1403/05/10", "09:30", 2}, {"1403/05/10", "10:00", 0}, {"1403/05/10", "00:00", 3},
        {"1403/05/11", "09:00", 4}, {"1403/05/12", "09:00", 5}, {"1403/05/12", "09:15", 6}, {"1403/05/12", "09:30", 7},
        {"1403/05/13", "09:00", 8},
    };
    for (const auto& s : appointments)
        db.exec("INSERT INTO vaght_dehi (tarikh, saat, code_bimar) VALUES (?, ?, ?)", {s.day, s.saat, s.patient});

    ASSERT_EQ(run(state), 1) << notices.join('\n').toStdString();
    ASSERT_EQ(server.received().size(), 1);
    const auto got = server.received().first();
    EXPECT_EQ(got.rcptTo, QStringList{"boss@example.org"});
    EXPECT_EQ(got.mailFrom, "clinic@example.org");
    EXPECT_EQ(got.password, "secret");
    EXPECT_EQ(got.contentType, "text/plain");
    EXPECT_EQ(got.subject, "@Hv_Send@ Sample Clinic 2024/07/31 10:10:00 1403/05/10");
    // The whole body in order, padding included, so any change to a label or a blank breaks the
    // comparison. Codes 100 to 109 span 10 and nine records exist, which makes Moghayerat 9 - 10 =
    // -1 for the missing 105.
    const QStringList expected = {
        QStringLiteral("درمانگاه نمونه"), QStringLiteral("خیابان یک"), "Sample Clinic", "boss@example.org",
        "support@example.org", "2024/07/31 10:10:00", "1403/05/10",
        "           Azad=13,500", "          Bimar=9,000", "          Bimeh=4,500", "          Mabeh=0",
        "        Takhfif=900", "Ghabel Pardakht=8,100", "  *** Pardakhti=107,500", "",
        "    ***  Naghdi=3,000 - 3 Mored ", "            Pos=5,000 - 2 Mored ", "          Check=100,000 - 1 Mored ",
        "      Bargashti=-500 - 1 Mored ", "",
        "Paziresh Record=9", "    From Serial=100", "      To Serial=109", "      To-From+1=109-100+1=10",
        " *** Moghayerat=-1", "",
        "   Paziresh Del=2", "  Paziresh Edit=1", "", "  Bimaran Jadid=2", "    Bimaran Del=0", "   Bimaran Edit=1", "",
        "Vaght hay Emroz=2", "Vaght hay Farda=1", "Vaght Pas Farda=3", " Vaght Dehi Del=1", "Vaght Dehi Edit=0", "",
        "      Anbar Del=0", "     Anbar Edit=1", "",
        "      User Name=reza     Code=7", "      From Time=2024/07/31 08:00:00", "        To Time=2024/07/31 10:10:00",
        "  Computer Name=ws1", "             Ve=13970418",
    };
    // The lines are parted by a carriage return alone; a line feed anywhere in the body is a
    // failure.
    EXPECT_EQ(got.body.split('\r'), expected);
    EXPECT_FALSE(got.body.contains('\n'));
    EXPECT_EQ(recorded(), 1);
}

// A day without visits spans no codes and misses none: no discrepancy to report.
TEST_P(DailyMailTest, NoVisitsGiveZeroesAndNoGap) {
    // The text is built from default values without any database or mail. Plain arithmetic would
    // make 0-0+1 equal 1, so the empty day needs its own case to print 0.
    const QString body = messaging::mail::Matn_Email_Gozaresh_Roz(messaging::mail::DailyStatistics{}, messaging::mail::MailContext{});
    for (const char* line : {"           Azad=0", "    ***  Naghdi=0 - 0 Mored ", "      To-From+1=0-0+1=0",
                             " *** Moghayerat=0"})
        EXPECT_TRUE(body.split('\r').contains(QString(line))) << line;
}

TEST_P(DailyMailTest, WhichAccountsMailAndWhatAFailureLeaves) {
    const QString port = QString::number(server.port());
    const QString closed = QString::number(closedPort());
    struct Case {
        const char* name;
        // Applied on top of the fixture's settings, in which only the first account is filled,
        // just before the run.
        std::function<void()> setUp;
        QList<QStringList> recipients;   // of the mails received, in order
    };
    // An empty recipient list means that nothing may go out. The accounts fail separately, so a
    // dead port on the first leaves the second mailing, while a blank Latin title holds back both.
    const Case cases[] = {
        {"first account only", [] {}, {{"boss@example.org"}}},
        {"both accounts", [&] { secondAccount(port); }, {{"boss@example.org"}, {"second@example.org"}}},
        {"second alone, no manager address",
         [&] { setSetting(db, "setting", "Email_ID_Manager", ""); secondAccount(port); }, {{"second@example.org"}}},
        {"first refused, second still tried",
         [&] { setSetting(db, "setting", "Email_Port", closed); secondAccount(port); }, {{"second@example.org"}}},
        {"port that is no number", [&] { setSetting(db, "setting", "Email_Port", "25x"); }, {}},
        {"message refused by the server", [&] { server.refuseNextMessages(1); }, {}},
        {"no Latin title stops both", [&] { setSetting(db, "setting", "onvan_latin", " "); secondAccount(port); }, {}},
        {"never mail", [&] { setSetting(db, "setting", "adam_ersal_email", 1); }, {}},
        {"text-message provider offline",
         [&] {
             // The mail server is up in this case; the unreachable text-message account alone is
             // enough to hold the summary back.
             setSetting(db, "setting", "sms_operator", 1);
             setSetting(db, "setting", "SMS_Host", "http://127.0.0.1:" + closed + "/account");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps its mails for the whole test, so only those after this count belong to
        // the case.
        const int before = server.received().size();
        c.setUp();
        const int sent = run(state);
        const auto got = server.received().mid(before);
        // This has to stop the test on a mismatch, because the loop below indexes the expected
        // recipients by the received mails.
        ASSERT_EQ(got.size(), c.recipients.size());
        EXPECT_EQ(sent, got.size());
        for (int i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].rcptTo, c.recipients[i]);
        // Each mail that went out is recorded; a failed one leaves neither row nor claim.
        EXPECT_EQ(recorded(), got.size());
        // The pattern takes in the claims of both accounts, so two mails must leave two claims.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM timed_claims WHERE job LIKE 'daily_email_%'").toInt(), got.size());
        // Back to the fixture's settings for the next case.
        db.exec("DELETE FROM Send_email_List");
        // The claims have to go along with the list rows, since a claim left over would by itself
        // stop the next case from mailing.
        db.exec("DELETE FROM timed_claims");
        // Blank columns switch the second account off again.
        for (const char* column : {"Email_SMTP01", "Email_Port01", "Email_ID_Sender01", "Email_Pass_Sender01", "Email_ID_To01"})
            setSetting(db, "setting", column, "");
        setSetting(db, "setting", "Email_ID_Manager", "boss@example.org");
        setSetting(db, "setting", "Email_Port", port);
        setSetting(db, "setting", "onvan_latin", "Sample Clinic");
        setSetting(db, "setting", "adam_ersal_email", 0);
        setSetting(db, "setting", "sms_operator", 0);
        // Clears a refusal that a case asked for but did not use up.
        server.refuseNextMessages(0);
    }
}

// Every mail that does not go out leaves a line in the support log, the debug switch off,
// naming no account, address or password: a port that is no number, a server that does not
// answer, a message the server refuses.
TEST_P(DailyMailTest, EveryUnsentMailIsInTheSupportLogWithoutTheAccount) {
    ASSERT_FALSE(state.Program_Debug);
    const QString closed = QString::number(closedPort());
    const struct {
        const char* name;
        QString port;
        bool refuse;
        QString reason;
    } cases[] = {
        {"port that is no number", "25x", false, "port is not a number"},
        {"no server at the port", closed, false, "not sent"},
        {"message refused by the server", QString::number(server.port()), true, "not sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a log, so the reason found below was written by this case; two
        // of them share the words not sent.
        QFile::remove(supportlog::filePath());
        setSetting(db, "setting", "Email_Port", c.port);
        server.refuseNextMessages(c.refuse ? 1 : 0);
        QString problem;
        // Reading the account succeeds even with the port 25x, so problem stays empty. The port is
        // judged only when the mail is sent.
        const messaging::mail::MailAccount account = messaging::mail::mainAccount(db, problem);
        ASSERT_TRUE(problem.isEmpty());
        QString error;
        // Sends directly instead of through run(), so the log line has to come from the sending
        // itself and not from the daily job.
        EXPECT_FALSE(messaging::mail::send(account, {account.sender, {"boss@example.org"}, "s", "b", false, {}}, &error));
        QFile log(supportlog::filePath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        // The password, the sender and the recipient, each of which the failed mail had at hand.
        for (const char* secret : {"secret", "clinic@example.org", "boss@example.org"})
            EXPECT_FALSE(text.contains(QString::fromLatin1(secret))) << secret;
    }
    server.refuseNextMessages(0);
}

TEST_P(DailyMailTest, OnceADayAcrossRunsAndWorkstations) {
    // A refused message is tried again at the next run.
    server.refuseNextMessages(1);
    // The refused mail leaves no record, so the next attempt, made through the hook by name, sends
    // it and returns 1. The run after that finds the day done.
    EXPECT_EQ(run(state), 0);
    EXPECT_EQ(recorded(), 0);
    EXPECT_EQ(modules::callHook("Ersal_Email_Gozaresh_Roz", state).toInt(), 1);
    EXPECT_EQ(run(state), 0);
    // Another workstation on its own connection, with the day's row already there and
    // without it (the claim alone stops it).
    auto other = openSecond();
    // A copy of the state keeps the working date and the user; only the connection and the
    // computer name differ, as on a second desk.
    AppState second = state;
    second.db = other.get();
    second.Computer_Name = "ws2";
    EXPECT_EQ(run(second), 0);
    // With the list row gone only the claim is left, and it must be enough to keep the second desk
    // from mailing again.
    db.exec("DELETE FROM Send_email_List");
    EXPECT_EQ(run(second), 0);
    EXPECT_EQ(server.received().size(), 1);
}

TEST_P(DailyMailTest, TheSchedulerMailsOnceADay) {
    // The three settings switch the timed mail on and let it go out between 08:00 and 20:00. All
    // the ticks below fall inside that span, so only the once-a-day rule can hold back the later
    // two.
    setSetting(db, "settinga", "Ersal_Email_Info_Date_Miladi", 1);
    setSetting(db, "settinga", "Time_Ersal_24_Email_Info_From", "08:00");
    setSetting(db, "settinga", "Time_Ersal_24_Email_Info_To", "20:00");
    // No window functions are passed, as the mail needs none.
    scheduler::Scheduler s(state, {});
    s.start();
    for (const char* t : {"10:10:10", "10:20:10", "11:00:10"}) {
        Clock::setNow(QDateTime(QDate(2024, 7, 31), QTime::fromString(t, "HH:mm:ss")));
        s.tick();
    }
    s.stop();
    EXPECT_EQ(server.received().size(), 1);
    EXPECT_EQ(recorded(), 1);
}

// The scheduler (in the core) learns from the mail desk's own record whether a date's summary
// went out.
TEST_P(DailyMailTest, TheSchedulerAsksTheMailDeskWhetherADaysSummaryWentOut) {
    // Asks by hook name with the date as the only argument, so the core needs no call into the
    // mail code.
    const auto sent = [&](const QString& day) {
        return modules::callHook(modules::hooknames::DailyEmailSent, state, {day}).toBool();
    };
    EXPECT_FALSE(sent(state.Program_Tarikh));
    // The record is written directly, with no run before it, so the changed answer can only come
    // from the stored record.
    messaging::mail::Add_Record_Send_email_List_For_Today(db, state);
    EXPECT_TRUE(sent(state.Program_Tarikh));
    // The answer is for the date asked about and not for whether any summary was ever sent.
    EXPECT_FALSE(sent(QStringLiteral("1399/01/01")));
}

TEST_P(DailyMailTest, AWorkstationWithoutTheKeySendsNothingAndSaysSoOnce) {
    // The value is stored without saveProtected(), so it cannot be read back as a password and the
    // run has to stop before it reaches the server.
    setSetting(db, "setting", "Email_Pass_Sender", "stored elsewhere");
    EXPECT_EQ(run(state), 0);
    EXPECT_EQ(run(state), 0);
    EXPECT_TRUE(server.received().isEmpty());
    // Two runs give one notice, so a scheduler that keeps trying does not repeat the message to
    // the user. Nothing is recorded, which leaves the day unsent.
    EXPECT_EQ(notices, QStringList{messaging::mail::unreadablePasswordText()});
    EXPECT_EQ(recorded(), 0);
}

// The tests above take a parameter and need this line to be run on the engines; it may stand after
// them as well as before.
CLINIC_ON_ENGINES(DailyMailTest);

}  // namespace
}  // namespace clinic::test
