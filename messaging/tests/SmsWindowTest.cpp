// The text-message window's sends (by hand, the day's queue), its account and received
// messages, against the stand-in provider and a stand-in gateway.
#include "core/errors/InputError.h"
#include "core/testing/HttpStandin.h"
#include "messaging/SmsSendRows.h"
#include "messaging/sms_window/ReceivedStore.h"
#include "messaging/sms_window/SmsWindowTexts.h"
#include "messaging/sms_window/WindowAccount.h"
#include "messaging/sms_window/WindowSends.h"
#include "messaging/tests/SmsSendTestFixture.h"

#include <QRegularExpression>
#include <QUrl>

using namespace clinic;
using namespace clinic::messaging;
using namespace clinic::test;
using namespace clinic::messaging::smswindow;

namespace {

class SmsWindowTest : public SmsSendTest {
protected:
    // Reads the option boxes afresh from the settings, as they stand before the user types
    // anything.
    OptionBoxes tab() { return storedOptions(db); }
    Row onlyRow() {
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms").toInt(), 1);
        return db.first("SELECT * FROM auto_sms");
    }
};
CLINIC_ON_ENGINES(SmsWindowTest);

// The text shown to the user, the row and the request have to agree. For the list "[812,3]" the
// first number, 812, is both stored and shown.
TEST_P(SmsWindowTest, HandSendSaysSuccessOnlyForAnAcceptedMessage) {
    struct Case {
        const char* name;
        int op;
        messaging::sms::standin::Reply reply;
        qint64 answer;
        bool success;
        QString path;
    };
    const Case cases[] = {
        {"account service accepts", messaging::sms::AccountService, messaging::sms::standin::Reply::text("4711"), 4711, true, "/account/send"},
        {"account service refuses with 0", messaging::sms::AccountService, messaging::sms::standin::Reply::text("0"), 0, false, "/account/send"},
        {"sending service accepts", messaging::sms::SendingService, messaging::sms::standin::Reply::text("[812,3]"), 812, true, "/service/send"},
        {"sending service without a number", messaging::sms::SendingService, messaging::sms::standin::Reply::text("error"), 0, false, "/service/send"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM auto_sms");
        configure(c.op);
        standin.queueSendReplies({c.reply});
        const HandSendOutcome o = sendByHand(db, state, tab(), "09121234567", "salam");
        // This also requires that the failure text does not begin with the success text, or a
        // refusal would read as a success.
        EXPECT_EQ(o.message.startsWith(texts::Sent), c.success) << o.message.toStdString();
        if (c.success) { EXPECT_EQ(o.message, texts::Sent + QString::number(c.answer)); }
        else EXPECT_TRUE(o.message.startsWith(texts::SentFailed + QString::number(c.answer)));
        const Row r = onlyRow();
        // The outcome names the row it wrote, so the window can find it again.
        EXPECT_EQ(r.integer("id"), o.rowId);
        EXPECT_EQ(r.integer("SendAnswer"), c.answer);
        EXPECT_EQ(r.integer("code_babat"), Heading_HandWritten);
        EXPECT_EQ(r.text("tarikh"), Today);
        EXPECT_EQ(r.text("saat"), "10:15");
        EXPECT_EQ(r.text("send_state"), c.success ? messaging::sms::StateSent : messaging::sms::StateRefused);
        // The path shows that the configured operator decided which service was called.
        EXPECT_EQ(standin.sends().last().path, c.path);
    }
}

// A provider that fails or answers with a server page is reported in Persian: its own words
// (English, HTML) stay in the trace.
TEST_P(SmsWindowTest, AProvidersFailureIsToldInPersian) {
    // Covers a failure at the HTTP level and an ordinary reply whose body is English text; neither
    // may reach the user as it is.
    const struct {
        const char* name;
        messaging::sms::standin::Reply reply;
    } cases[] = {
        {"server error", messaging::sms::standin::Reply::serverError()},
        {"answer that is no number", messaging::sms::standin::Reply::text("Invalid username or password")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM auto_sms");
        configure(messaging::sms::AccountService);
        standin.queueSendReplies({c.reply});
        const HandSendOutcome o = sendByHand(db, state, tab(), "09121234567", "salam");
        EXPECT_FALSE(o.message.startsWith(texts::Sent)) << o.message.toStdString();
        // Latin letters are barred but digits are not, since the failure text may carry the
        // answer's number.
        EXPECT_FALSE(o.message.contains(QRegularExpression("[A-Za-z]"))) << o.message.toStdString();
    }
}

// A number box that holds no number never reaches a provider, is never queued, and is
// never reported as sent, whichever operator sends.
TEST_P(SmsWindowTest, HandSendRefusesAMissingOrWrongNumberBeforeSending) {
    // Blanks and separators alone count as no number at all. In a list, one bad entry refuses the
    // whole send, so the valid number before "x" gets nothing either, and the message names the
    // entry at fault.
    const struct {
        const char* mobiles;
        QString message;
    } cases[] = {
        {"", texts::NoNumber},
        {"  , ", texts::NoNumber},
        {"0912abc4567", texts::badNumber("0912abc4567")},
        {"09121234567,x", texts::badNumber("x")},
    };
    for (int op : {int(messaging::sms::AccountService), int(messaging::sms::SendingService), int(messaging::sms::DatabaseProcedure)}) {
        configure(op);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(op) + " [" + c.mobiles + "]");
            // A reply that would mean success is waiting, so a send that slipped through would
            // show as sent and not fail for another reason.
            standin.queueSendReplies({messaging::sms::standin::Reply::text("4711")});
            const HandSendOutcome o = sendByHand(db, state, tab(), c.mobiles, "salam");
            EXPECT_EQ(o.message, c.message);
            // Row id 0 tells the caller that nothing was queued.
            EXPECT_EQ(o.rowId, 0);
            EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms").toInt(), 0);
            EXPECT_TRUE(standin.sends().isEmpty());
        }
    }
    // An empty refusal means that the list is accepted: Persian digits count as digits, and a
    // semicolon separates numbers as a comma does.
    EXPECT_TRUE(numbersRefusal(QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷; 09351234567")).isEmpty());
}

// A number typed in Persian digits is queued and sent in Latin digits.
TEST_P(SmsWindowTest, HandSendTakesPersianDigits) {
    configure(messaging::sms::AccountService);
    standin.queueSendReplies({messaging::sms::standin::Reply::text("4711")});
    const HandSendOutcome o = sendByHand(db, state, tab(), QStringLiteral("۰۹۱۲۱۲۳۴۵۶۷"), "salam");
    EXPECT_EQ(o.message, texts::Sent + "4711");
    // The digits are converted before the row is written, so the queue and the request hold the
    // same number.
    EXPECT_EQ(onlyRow().text("SMS_Mobile"), "09121234567");
    ASSERT_FALSE(standin.sends().isEmpty());
    EXPECT_TRUE(standin.sends().last().fields.values().contains("09121234567"));
}

// An empty password box means "unchanged" and not "no password": the window shows it empty, and
// transferAccount fills in the stored one. What is typed is used for this window's sends and is
// not saved.
TEST_P(SmsWindowTest, OptionTabNeverShowsAStoredPasswordAndAnEmptyBoxKeepsIt) {
    messaging::sms::saveAccountPassword(db, "SMS_ProxyPassword", "proxysecret");
    OptionBoxes b = tab();
    EXPECT_TRUE(b.password.isEmpty());
    EXPECT_TRUE(b.proxyPassword.isEmpty());
    EXPECT_EQ(b.userName, "clinic");
    // The fixture sets no proxy port, so this is the default.
    EXPECT_EQ(b.proxyPort, "8080");
    EXPECT_EQ(transferAccount(db, b).password, "secret");
    b.userName = "other";
    b.password = "typed";
    // The send takes its account from the boxes passed in, so the typed name and password go out
    // instead of the stored ones.
    sendByHand(db, state, b, "09121234567", "x");
    EXPECT_EQ(standin.sends().last().fields.value("user"), "other");
    EXPECT_EQ(standin.sends().last().fields.value("password"), "typed");
    // The typed values are this window's only: the settings keep theirs.
    EXPECT_EQ(transferAccount(db, tab()).password, "secret");
    EXPECT_EQ(tab().userName, "clinic");

    // A port typed with letters stops the send before anything is written or sent.
    const int sendsBefore = int(standin.sends().size());
    // Removes the row of the send above, so that a count of 0 proves the refused send wrote none.
    db.exec("DELETE FROM auto_sms");
    b.proxyPort = "80a";
    // transferAccount reports bad input by throwing; sendByHand has to catch that and turn it into
    // a message, as the next checks show.
    EXPECT_THROW(transferAccount(db, b), InputError);
    const HandSendOutcome o = sendByHand(db, state, b, "09121234567", "x");
    EXPECT_FALSE(o.message.isEmpty());
    EXPECT_EQ(o.rowId, 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms").toInt(), 0);
    EXPECT_EQ(standin.sends().size(), sendsBefore);
}

// The gateway receives only the row's id, so the row must be in the table before the request is
// made.
TEST_P(SmsWindowTest, GatewayIsAskedByRowIdAndAnUnreachableOneLeavesTheRowQueued) {
    HttpStandin gateway;
    ASSERT_TRUE(gateway.start());
    configure(messaging::sms::Gateway);
    setSetting(db, "setting", "SMS_Gateway_Port", gateway.port());
    gateway.setReply("/", HttpStandinReply::answer(200, "OK 99", "text/plain"));
    const HandSendOutcome o = sendByHand(db, state, tab(), "09121234567", "salam");
    // The gateway's answer is shown word for word. The 99 in it is not taken as a send number, and
    // SendAnswer stays 0.
    EXPECT_EQ(o.message, "OK 99");
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_EQ(gateway.requests().first().method, "GET");
    EXPECT_EQ(gateway.requests().first().path, "/?id=" + QString::number(o.rowId));
    EXPECT_EQ(onlyRow().integer("SendAnswer"), 0);

    gateway.refuseConnections();
    const HandSendOutcome down = sendByHand(db, state, tab(), "09121234567", "again");
    EXPECT_TRUE(down.message.startsWith(texts::GatewayUnreachable));
    // Two rows exist by now, so the second is looked up by its id. It was written before the
    // connection failed and remains in the queue.
    EXPECT_EQ(db.scalar("SELECT SendAnswer FROM auto_sms WHERE id=?", {down.rowId}).toInt(), 0);
    EXPECT_TRUE(standin.sends().isEmpty());
}

TEST_P(SmsWindowTest, DatabaseProcedureSendsTheHandWrittenRow) {
    configure(messaging::sms::DatabaseProcedure);
    const HandSendOutcome o = sendByHand(db, state, tab(), "09121234567", "salam");
    // With this operator a successful send gives no text, so the result has to be read from the
    // row.
    EXPECT_TRUE(o.message.isEmpty());
    EXPECT_GT(onlyRow().integer("SendAnswer"), 0);
    EXPECT_EQ(standin.sends().size(), 1);
}

// Of six rows two qualify; the others have a bad number, yesterday's date, an answer already, or a
// claim. The list is only a snapshot, so each row must be claimed again at its turn.
TEST_P(SmsWindowTest, SendToAllTakesTheDaysSendableRowsAndClaimsEach) {
    const qint64 due1 = queue({});
    QueueRow r;
    r.mobile = "9121234567";   // never sendable
    queue(r);
    // Back to the defaults, so that the next row differs from a due one in a single field.
    r = {};
    r.tarikh = Yesterday;
    queue(r);
    r = {};
    r.sendAnswer = 77;
    queue(r);
    const qint64 due2 = queue({});
    const qint64 taken = queue({});
    db.exec("UPDATE auto_sms SET claimed_at='2024-07-31 10:00:00' WHERE id=?", {taken});

    const std::vector<DueRow> rows = dayRowsToSend(db, state);
    ASSERT_EQ(rows.size(), 2u);
    // Oldest first, the reverse of the order in which the automatic senders take rows.
    EXPECT_EQ(rows[0].id, due1);
    EXPECT_EQ(rows[1].id, due2);

    // Another workstation claims the second row between the question and its turn.
    standin.queueSendReplies({messaging::sms::standin::Reply::text("501")});
    std::unique_ptr<Database> other = openSecond();
    QStringList shown, labels;
    const int sent = sendRows(
        db, state, tab(), rows,
        [&](const DueRow& d) {
            shown << d.mobile;
            // The first callback runs before its row is sent, so the claim on the second row is
            // made after the list was read but before that row's turn.
            if (d.id == due1) messaging::sms::claimRow(*other, state, due2);
        },
        [&](const RowReport& rep) { labels << rep.label; });
    EXPECT_EQ(sent, 1);
    // A row lost to another workstation is skipped without a report: two rows were listed, one
    // label appears.
    EXPECT_EQ(labels, QStringList{texts::SentOk + "501"});
    EXPECT_EQ(standin.sends().size(), 1);
    EXPECT_EQ(row(due1).integer("SendAnswer"), 501);
    EXPECT_EQ(row(due1).integer("code_user"), 7);

    // Operator 3 sends nothing from here: rows are stamped and reported as not sent.
    configure(messaging::sms::Gateway);
    const qint64 third = queue({});
    // Moving the clock sets this stamp apart from the earlier 10:15.
    Clock::setNow(QDateTime(QDate(2024, 7, 31), QTime(11, 40)));
    labels.clear();
    // The first callback may be empty. The list holds only the new row, since the first has an
    // answer and the second is still claimed.
    EXPECT_EQ(sendRows(db, state, tab(), dayRowsToSend(db, state), {}, [&](const RowReport& rep) { labels << rep.label; }), 0);
    EXPECT_EQ(labels, QStringList{texts::SentFailed + "0"});
    EXPECT_EQ(row(third).text("saat"), "11:40");
    EXPECT_EQ(standin.sends().size(), 1);
}

TEST_P(SmsWindowTest, ReceivedMessagesKeepTheProvidersDateAndTime) {
    // Each field is percent-encoded, so an "&" or a line break inside a text cannot be mistaken
    // for the end of a field or of a message.
    auto line = [](const char* from, const char* time, const char* date, const QString& text) {
        return "from=" + QUrl::toPercentEncoding(from) + "&time=" + QUrl::toPercentEncoding(time) +
               "&date=" + QUrl::toPercentEncoding(date) + "&text=" + QUrl::toPercentEncoding(text);
    };
    // The reply starts with the number of messages, followed by one line for each.
    standin.setReply("receive", messaging::sms::standin::Reply::text("2\n" + line("09121234567", "08:05", "1403/05/01", QString::fromUtf8("سلام & خداحافظ")) +
                                                         "\n" + line("09350000000", "23:59", "1403/04/31", "two\nlines") + "\n"));
    auto provider = messaging::sms::makeHttpProvider(transferAccount(db, tab()));
    EXPECT_EQ(provider->receiveSms(-1), 2);
    const QList<messaging::sms::ReceivedSms> got = provider->receivedMessages();
    ASSERT_EQ(got.size(), 2);
    // Receiving only fills the provider's list; writing the messages to the table is a separate
    // step.
    for (const messaging::sms::ReceivedSms& m : got) storeReceived(db, m);
    const Rows rows = db.rows("SELECT * FROM Recive_SMS ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("SMS_MSG"), QString::fromUtf8("سلام & خداحافظ"));
    // The stored date is the one in the message and differs from the fixture's current day, so a
    // row stamped on arrival would fail here.
    EXPECT_EQ(rows[0].text("tarikh"), "1403/05/01");
    EXPECT_EQ(rows[0].text("Saat"), "08:05");
    EXPECT_EQ(rows[1].text("SMS_MSG"), "two\nlines");
    EXPECT_EQ(rows[1].text("tarikh"), "1403/04/31");
    EXPECT_EQ(standin.received().last().fields.value("password"), "secret");
}

// What a tester queues at the stand-in arrives at the next receive, once.
TEST_P(SmsWindowTest, WaitingMessagesArriveOnce) {
    standin.queueIncoming("09121234567", "08:05", "1403/05/01", QString::fromUtf8("نوبت فردا؟ a|b"));
    auto provider = messaging::sms::makeHttpProvider(transferAccount(db, tab()));
    // Date, time and text must come through unchanged, including the "|" and the Persian question
    // mark.
    EXPECT_EQ(provider->receiveSms(-1), 1);
    ASSERT_EQ(provider->receivedMessages().size(), 1);
    EXPECT_EQ(provider->receivedMessages().first().text, QString::fromUtf8("نوبت فردا؟ a|b"));
    EXPECT_EQ(provider->receivedMessages().first().date, "1403/05/01");
    // The second call finds nothing and also empties the list, so receivedMessages() holds the
    // latest call's messages only. A caller has to store them before receiving again.
    EXPECT_EQ(provider->receiveSms(-1), 0);
    EXPECT_TRUE(provider->receivedMessages().isEmpty());
}

}  // namespace
