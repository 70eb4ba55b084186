// What the provider's answers make of a queued row, through the stand-in provider.
#include "messaging/SmsProvider.h"
#include "messaging/SmsSendRows.h"
#include "messaging/SmsSenders.h"
#include "messaging/tests/SmsSendTestFixture.h"

#include <QFile>
#include <QTimer>

using namespace clinic;
using namespace clinic::messaging;
using namespace clinic::test;
using messaging::sms::standin::Reply;

namespace {

// The number runs from the first "[" to the first comma of the whole answer, or to "]" when the
// answer has no comma. So "[123,456,789]" gives 123, while "[12],[13]" is cut at the comma after
// the bracket and leaves "12]", which fails. A failed parse must also report number 0, since the
// second check compares it in every case.
TEST(SmsBracketAnswer, FirstBracketedNumber) {
    struct Case {
        const char* answer;
        bool ok;
        qint64 number;
    } cases[] = {
        {"[123]", true, 123},
        {"[123,456,789]", true, 123},
        {"[-5]", true, -5},
        {"[-5,7]", true, -5},
        {"result:[9876543210]", true, 9876543210LL},
        {"[]", false, 0},
        {"", false, 0},
        {"123", false, 0},           // no brackets
        {"[12", false, 0},           // no closing bracket and no comma
        {"]12[", false, 0},          // closing bracket before the opening one
        {"1,[12]", false, 0},        // a comma before the bracket
        {"[12],[13]", false, 0},     // the first comma lies after "]": "12]" is no number
        {"[abc]", false, 0},
    };
    for (const Case& c : cases) {
        const messaging::sms::BracketAnswer a = messaging::sms::parseBracketAnswer(QString::fromUtf8(c.answer));
        EXPECT_EQ(a.ok, c.ok) << c.answer;
        EXPECT_EQ(a.number, c.number) << c.answer;
    }
}

// Parameterised tests are instantiated per suite name, so the shared fixture gets an empty
// subclass here.
class SmsProviderTest : public SmsSendTest {};
CLINIC_ON_ENGINES(SmsProviderTest);

// A positive number means sent. Zero, a negative number or a server error means refused: one
// attempt is counted and the row stays available. When the account service answers without a
// number or not at all, the message may have gone out, so the row becomes "unknown" and is left
// alone. The sending service differs: an answer without brackets counts as a refusal and also
// shows a notice.
TEST_P(SmsProviderTest, AnswersWrittenIntoTheRow) {
    struct Case {
        const char* name;
        int op;
        Reply reply;
        qint64 answer;
        const char* state;
        int attempts;
        bool triedAgain;      // a second run hands the row over again
        bool noNumberShown;
    } cases[] = {
        {"number", 1, Reply::text("4321"), 4321, "sent", 0, false, false},
        {"zero", 1, Reply::text("0"), 0, "refused", 1, true, false},
        {"negative", 1, Reply::text("-7"), -7, "refused", 1, true, false},
        {"server error", 1, Reply::serverError(), 0, "refused", 1, true, false},
        {"no number from the account service", 1, Reply::text("OK"), 0, "unknown", 0, false, false},
        {"silence past the time-out", 1, Reply::silence(), 0, "unknown", 0, false, false},
        {"bracketed list", 2, Reply::text("[55,66]"), 55, "sent", 0, false, false},
        {"bracketed negative", 2, Reply::text("[-3]"), -3, "refused", 1, true, false},
        {"no brackets", 2, Reply::text("OK"), 0, "refused", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused row from the previous case would still be sendable and would be picked up by
        // this case's run.
        db.exec("DELETE FROM auto_sms");
        statuses.clear();
        configure(c.op);
        const qint64 id = queue({});
        const int before = int(standin.sends().size());
        standin.queueSendReplies({c.reply});
        Auto_Sened_SMS(db, state, Today, "10:15", "12");
        const Row r = row(id);
        EXPECT_EQ(r.integer("SendAnswer"), c.answer);
        EXPECT_EQ(r.text("send_state"), c.state);
        EXPECT_EQ(r.integer("send_attempts"), c.attempts);
        // The row was queued with 00:01, so 10:15 can only come from the run's stamp. Every
        // outcome is stamped, "unknown" included.
        EXPECT_EQ(r.text("saat"), "10:15");
        EXPECT_EQ(r.integer("code_user"), 7);
        EXPECT_EQ(statuses.contains(messaging::sms::noNumberMessage()), c.noNumberShown);
        // This has to stop the test on failure, because last() on an empty list is undefined.
        ASSERT_EQ(standin.sends().size(), before + 1);
        const messaging::sms::standin::Received sent = standin.sends().last();
        EXPECT_EQ(sent.fields.value(c.op == 1 ? "to" : "numbers"), "09121234567");
        // The two accounts have different passwords in the fixture, so this shows which account's
        // settings were used.
        EXPECT_EQ(sent.fields.value("password"), c.op == 1 ? "secret" : "secret2");

        // A minute later the same heading is run again: a refused row makes the count before + 2,
        // while a sent or unknown one leaves it at before + 1.
        Auto_Sened_SMS(db, state, Today, "10:16", "12");
        EXPECT_EQ(standin.sends().size(), before + (c.triedAgain ? 2 : 1));
    }
}

// A run goes from the newest row to the oldest and ends at the first provider failure, so one
// outage costs a single row an attempt instead of the whole queue.
TEST_P(SmsProviderTest, AFailingProviderStopsTheRunAndAnUnreachableOneLeavesTheRowQueued) {
    const qint64 older = queue({});
    const qint64 newer = queue({});
    standin.queueSendReplies({Reply::serverError()});
    EXPECT_EQ(Sened_All_SMS_IN_Condition(db, state, Today, "10:15"), 0);
    EXPECT_EQ(standin.sends().size(), 1);      // the newest only; the other waits
    EXPECT_EQ(row(newer).text("send_state"), "refused");
    EXPECT_TRUE(row(older).value("send_state").isNull());
    EXPECT_FALSE(statuses.isEmpty());

    // A provider nobody listens for: nothing left, no attempt counted, nothing claimed.
    messaging::sms::standin::StandinProvider gone;
    ASSERT_TRUE(gone.start());
    const QString url = gone.accountUrl();
    gone.stop();
    setSetting(db, "setting", "SMS_Host", url);
    EXPECT_EQ(Sened_All_SMS_IN_Condition(db, state, Today, "10:15"), 0);
    // Both rows must end unclaimed. A claim left behind here would later be read as a message that
    // may have gone out.
    for (qint64 id : {older, newer}) {
        EXPECT_TRUE(row(id).value("claimed_at").isNull());
        EXPECT_FALSE(row(id).text("send_state") == "unknown");
    }
    // Only the older row is checked, since the newer one already has an attempt from the server
    // error above.
    EXPECT_EQ(row(older).integer("send_attempts"), 0);
}

// The provider call has to keep the event loop turning while it waits, or the timer could not
// fire. That lets a second send start inside the first, and the run must turn it away.
TEST_P(SmsProviderTest, TheWindowKeepsRunningWhileTheProviderIsCalled) {
    queue({});
    queue({});
    standin.queueSendReplies({Reply::silence()});
    QList<bool> indicator;
    modules::setHook(messaging::sms::SendingHook, [&](AppState&, const QVariantList& a) {
        indicator << a.value(0).toBool();
        return QVariant();
    });
    // The scheduler's timer fires while the provider is silent; its send finds the run
    // in progress and leaves the queue alone.
    int ticks = 0, sentByTimer = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        // This call is nested inside the outer run on the same thread and connection, and has to
        // return 0 without touching either row.
        sentByTimer += Sened_All_SMS_IN_Condition(db, state, Today, "10:15");
    });
    timer.start(50);
    EXPECT_EQ(Sened_All_SMS_IN_Condition(db, state, Today, "10:15"), 0);
    timer.stop();
    // The hook holds a reference to the local list, so it must be removed before the test returns.
    modules::setHook(messaging::sms::SendingHook, nullptr);
    // With a tick each 50 ms and a time-out of 1 s about 20 ticks are possible; 5 leaves room for
    // a slow machine.
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(sentByTimer, 0);
    EXPECT_EQ(standin.sends().size(), 1);
    // One pair only: the nested calls must not switch the indicator on or off.
    EXPECT_EQ(indicator, (QList<bool>{true, false}));
}

TEST_P(SmsProviderTest, AClaimWithoutAnAnswerIsNeverResent) {
    // A workstation that claimed the row and died before the answer came.
    const qint64 id = queue({});
    ASSERT_TRUE(messaging::sms::claimRow(db, state, id));
    // A second connection plays the other workstation; a row can be claimed once, whoever asks
    // next.
    EXPECT_FALSE(messaging::sms::claimRow(*openSecond(), state, id));
    // The run finds the abandoned claim, marks it "unknown" and sends nothing, because a lost
    // message is preferred to a possible duplicate.
    Sened_All_SMS_IN_Condition(db, state, Today, "10:15");
    EXPECT_TRUE(standin.sends().isEmpty());
    EXPECT_EQ(row(id).text("send_state"), "unknown");
}

// Five runs meet three refusals: the third one raises send_attempts to 3 and turns the row to
// "failed", so the last two runs find nothing to send.
TEST_P(SmsProviderTest, ARefusedRowIsTriedThreeTimes) {
    const qint64 id = queue({});
    standin.queueSendReplies({Reply::text("0"), Reply::text("-1"), Reply::text("0")});
    for (int run = 0; run < 5; ++run) Auto_Sened_SMS_Emroz(db, state, "12");
    EXPECT_EQ(standin.sends().size(), 3);
    EXPECT_EQ(row(id).integer("send_attempts"), 3);
    EXPECT_EQ(row(id).text("send_state"), "failed");
}

TEST_P(SmsProviderTest, AccountCallsAndTheProxy) {
    AppState st = state;
    EXPECT_TRUE(modules::callHook("SMS_IsOnline", st).toBool());
    EXPECT_EQ(modules::callHook("SMS_Credit", st).toLongLong(), 150000);
    // Unlike the queued send replies, this sets the answer for one named call, here the online
    // check.
    standin.setReply("online", Reply::text("0"));
    EXPECT_FALSE(modules::callHook("SMS_IsOnline", st).toBool());

    std::unique_ptr<messaging::sms::SmsProvider> p = messaging::sms::providerFor(db, state, messaging::sms::AccountService);
    ASSERT_TRUE(p);
    const messaging::sms::MessageLength len = p->getMessageLength("salam");
    EXPECT_TRUE(len.ok);
    EXPECT_EQ(len.usedCharacters, 5);
    EXPECT_EQ(p->receiveSms(-1), 0);
    EXPECT_EQ(p->addCredit("u", "p"), 1);
    EXPECT_EQ(p->changePassword("new"), 1);
    EXPECT_EQ(standin.received().last().fields.value("new_password"), "new");

    // With a proxy set, the request goes to the proxy with the provider's whole address.
    setSetting(db, "setting", "SMS_Host", "http://sms.provider.invalid/account");
    setSetting(db, "setting", "SMS_ProxyServer", "127.0.0.1");
    setSetting(db, "setting", "SMS_ProxyPort", standin.port());
    // The provider is made anew after the settings change, so that it is built from the proxy
    // values.
    p = messaging::sms::providerFor(db, state, messaging::sms::AccountService);
    p->isOnline();
    EXPECT_EQ(standin.received().last().path, "http://sms.provider.invalid/account/online");
}

TEST_P(SmsProviderTest, AWorkstationWithoutTheKeySendsNothingAndSaysSoOnce) {
    const qint64 id = queue({});
    // A password protected with another installation's key.
    QFile::remove(home->path() + "/installation.key");
    // The password has to be protected between the two removals: it is then tied to a key that is
    // gone once the file is deleted again.
    setSetting(db, "setting", "SMS_Password", secrets::protect("secret"));
    QFile::remove(home->path() + "/installation.key");
    secrets::installationKey(true);
    // Three runs must leave a single notice, so a scheduler that keeps running does not repeat it.
    // The fixture resets these once-only notices before each test.
    for (int run = 0; run < 3; ++run) Sened_All_SMS_IN_Condition(db, state, Today, "10:15");
    EXPECT_TRUE(standin.sends().isEmpty());
    EXPECT_EQ(statuses, QStringList{messaging::sms::passwordUnreadableMessage()});
    // Neither claimed nor counted, the row can still go out once the password is readable.
    EXPECT_TRUE(row(id).value("claimed_at").isNull());
    EXPECT_EQ(row(id).integer("send_attempts"), 0);
}

}  // namespace
