// Which rows the senders take, how workstations share the queue, and the operators that
// send nothing from here.
#include "core/procedures/Procedures.h"
#include "messaging/SmsSelection.h"
#include "messaging/SmsSenders.h"
#include "messaging/tests/SmsSendTestFixture.h"

#include <QSet>
#include <atomic>
#include <thread>

using namespace clinic;
using namespace clinic::messaging;
using namespace clinic::test;

namespace {

class SmsSendersTest : public SmsSendTest {
protected:
    // Keeps the order of the query, which the newest-first test depends on.
    QList<qint64> ids(const messaging::sms::Selection& s) {
        QList<qint64> out;
        for (const Row& r : db.rows(s.sql, s.params)) out << r.integer("id");
        return out;
    }
};
CLINIC_ON_ENGINES(SmsSendersTest);

// The three selections share the rules on number, claim and attempts but differ in dates. The
// window one compares sdate to edate and stime to etime, the date one compares tarikh, and the
// heading one looks at neither.
TEST_P(SmsSendersTest, SelectionRules) {
    struct Case {
        const char* name;
        QueueRow row;
        QString claimedAt;
        int attempts;
        bool byWindow, byDate, byHeading;
    };
    // Starts from a due row and applies one change, so a case that is not selected fails for that
    // reason alone.
    auto with = [](auto change) {
        QueueRow r;
        change(r);
        return r;
    };
    // Dates and times of a window are compared separately: with etime 23:58 a row is out at 23:59
    // although its edate is tomorrow, and with etime 23:59 it is still in. The number without a
    // leading zero ends in a space to make eleven characters, so a check of length alone would let
    // it pass. A NULL answer is accepted by the window selection only.
    const Case cases[] = {
        {"due", {}, {}, 0, true, true, true},
        {"ten characters", with([](QueueRow& r) { r.mobile = "0912123456"; }), {}, 0, false, false, false},
        {"country prefix", with([](QueueRow& r) { r.mobile = "+989121234567"; }), {}, 0, false, false, false},
        {"no leading zero", with([](QueueRow& r) { r.mobile = "9121234567 "; }), {}, 0, false, false, false},
        {"empty answer: long form only", with([](QueueRow& r) { r.sendAnswer = QVariant(); }), {}, 0, true, false, false},
        {"refused before", with([](QueueRow& r) { r.sendAnswer = -2; }), {}, 0, true, true, true},
        {"sent", with([](QueueRow& r) { r.sendAnswer = 1234; }), {}, 0, false, false, false},
        {"window ended yesterday", with([](QueueRow& r) { r.sdate = Yesterday; r.edate = Yesterday; }), {}, 0, false, true, true},
        {"window starts tomorrow", with([](QueueRow& r) { r.sdate = Tomorrow; }), {}, 0, false, true, true},
        {"window of the day until 23:59", with([](QueueRow& r) { r.edate = Today; }), {}, 0, true, true, true},
        {"window closed at 23:58", with([](QueueRow& r) { r.etime = "23:58"; }), {}, 0, false, true, true},
        {"written yesterday, window open", with([](QueueRow& r) { r.tarikh = Yesterday; r.sdate = Yesterday; }), {}, 0, true, false, true},
        {"other heading", with([](QueueRow& r) { r.heading = 13; }), {}, 0, true, false, false},
        {"claimed by a workstation", {}, "2024-07-31 10:00:00", 0, false, false, false},
        {"refused three times", with([](QueueRow& r) { r.sendAnswer = -1; }), {}, 3, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM auto_sms");
        const qint64 id = queue(c.row);
        // queue() does not set these columns. An empty claimedAt is written as NULL, since an
        // empty text would not mean "unclaimed".
        db.exec("UPDATE auto_sms SET claimed_at=?, send_attempts=? WHERE id=?",
                {c.claimedAt.isEmpty() ? QVariant() : QVariant(c.claimedAt), c.attempts, id});
        // The general send and the heading's own window send agree.
        EXPECT_EQ(ids(messaging::sms::windowSelection(Today, "23:59", 0)).contains(id), c.byWindow);
        // Heading 0 above stands for all headings; a real heading must narrow the result without
        // changing the other rules.
        EXPECT_EQ(ids(messaging::sms::windowSelection(Today, "23:59", c.row.heading)).contains(id), c.byWindow);
        EXPECT_FALSE(ids(messaging::sms::windowSelection(Today, "23:59", c.row.heading + 1)).contains(id));
        // Heading 12 is the fixture's default, so the "other heading" case with 13 is refused by
        // both this selection and the next.
        EXPECT_EQ(ids(messaging::sms::dateSelection(Today, {12})).contains(id), c.byDate);
        EXPECT_EQ(ids(messaging::sms::headingSelection(12, 5)).contains(id), c.byHeading);
    }
}

// Twelve rows exceed every limit. The window selection stops at 10, the date selection at 5, and
// the heading selection at the number it is given.
TEST_P(SmsSendersTest, NewestFirstAndAtMostOneRunsWorth) {
    QList<qint64> all;
    for (int i = 0; i < 12; ++i) all << queue({});
    // Dropping the two oldest of twelve leaves the ten a window run may take; reversed, they are
    // in sending order.
    QList<qint64> newest = all.mid(2);
    std::reverse(newest.begin(), newest.end());
    EXPECT_EQ(ids(messaging::sms::windowSelection(Today, "10:15", 0)), newest);
    EXPECT_EQ(ids(messaging::sms::dateSelection(Today, {12})), newest.mid(0, 5));
    EXPECT_EQ(ids(messaging::sms::headingSelection(12, 3)), newest.mid(0, 3));
}

// Both threads select from the same queue and may see the same rows, so only the claim on each row
// keeps a message from going out twice.
TEST_P(SmsSendersTest, TwoWorkstationsSendEachRowOnce) {
    constexpr int kRows = 30;
    for (int i = 0; i < kRows; ++i) {
        QueueRow r;
        // The index is padded to seven digits, so 3 gives 09120000003: a valid number of eleven
        // digits that is different for each row.
        r.mobile = QStringLiteral("0912%1").arg(i, 7, 10, QChar('0'));
        queue(r);
    }
    std::atomic<int> accepted{0}, errors{0};
    auto workstation = [&](const QString& name) {
        try {
            Database w;
            w.open(params);
            // Each thread works on its own copy of the state, pointing at its own connection and
            // carrying its own computer name.
            AppState st = state;
            st.db = &w;
            st.Computer_Name = name;
            // A run takes at most ten rows, so thirty need three full runs; five leave room for
            // rows lost to the other workstation.
            for (int run = 0; run < 5; ++run) accepted += Sened_All_SMS_IN_Condition(w, st, Today, "10:15");
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++errors;
        }
    };
    std::thread a(workstation, "WS-A"), b(workstation, "WS-B");
    a.join();
    b.join();
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(accepted, kRows);
    QSet<QString> numbers;
    for (const auto& s : standin.sends()) numbers.insert(s.fields.value("to"));
    EXPECT_EQ(standin.sends().size(), kRows);
    // As many different numbers as sends means that no row was sent twice and none was left out.
    EXPECT_EQ(numbers.size(), kRows);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms WHERE send_state='sent' AND SendAnswer > 0").toInt(), kRows);
}

// For these operators a run writes the time and the user but makes no claim and keeps SendAnswer
// at 0. Operator 4 belongs here only for the top-of-heading send.
TEST_P(SmsSendersTest, OperatorsThatSendNothingHereOnlyStamp) {
    struct Case {
        int op;
        bool topOfHeading;   // Sened_Top_SMS_Babat, which has no procedure form
    } cases[] = {{3, false}, {3, true}, {9, false}, {0, true}, {4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        db.exec("DELETE FROM auto_sms");
        configure(c.op);
        const qint64 id = queue({});
        if (c.topOfHeading) Sened_Top_SMS_Babat(db, state, 12, 5);
        else Auto_Sened_SMS_Emroz(db, state, "12");
        const Row r = row(id);
        EXPECT_EQ(r.text("saat"), "10:15");
        EXPECT_EQ(r.integer("code_user"), 7);
        EXPECT_EQ(r.integer("SendAnswer"), 0);
        EXPECT_TRUE(r.value("claimed_at").isNull());
    }
    // Checks all requests and not just sends, so even an account call would fail the test.
    EXPECT_TRUE(standin.received().isEmpty());
}

// Operator 4 hands the work to named operations whose choice of rows can differ from that of the
// sender in code: the doctors' lists are headings 8 and 26 for operator 1, but 26 alone for
// operator 4.
TEST_P(SmsSendersTest, OperatorFourRunsTheNamedOperations) {
    QueueRow list;
    list.heading = 8;
    QueueRow copy;
    copy.heading = 26;
    copy.mobile = "09129999999";
    const qint64 listId = queue(list), copyId = queue(copy);

    // The doctors' lists: operator 4's operation sends heading 26 only.
    configure(messaging::sms::DatabaseProcedure);
    EXPECT_EQ(runNamedSender(db, state, "Auto_Sened_Auto_List_SMS_List_Vaght_Pezeshk"), 1);
    ASSERT_EQ(standin.sends().size(), 1);
    // The operation itself sends through the account service's address.
    EXPECT_EQ(standin.sends()[0].path, "/account/send");
    EXPECT_EQ(standin.sends()[0].fields.value("to"), "09129999999");
    EXPECT_EQ(row(listId).integer("SendAnswer"), 0);

    // The general operation takes every heading.
    EXPECT_EQ(Sened_All_SMS_IN_Condition(db, state, Today, "10:15"), 1);
    EXPECT_GT(row(listId).integer("SendAnswer"), 0);
    EXPECT_GT(row(copyId).integer("SendAnswer"), 0);

    // The operations are named operations of the registry, callable by name.
    const qint64 more = queue({});
    const procedures::Result r = procedures::call(
        db, state, "sp_send_sms", {{"@tarikh", Today}, {"@saat", "10:15"}, {"@code_babat", 12}, {"@sms_operator", 4},
                                   {"@param5", 0}, {"@param6", 0}});
    // The operation returns the number of accepted messages as s_result in its first row.
    EXPECT_EQ(r.rowValue(0, "s_result").toInt(), 1);
    EXPECT_GT(row(more).integer("SendAnswer"), 0);

    // With operator 1 the same sender takes both headings of the doctors' lists.
    configure(messaging::sms::AccountService);
    // Makes all three rows sendable again. The one with heading 12 is not part of the doctors'
    // lists, hence 2 below and not 3.
    db.exec("UPDATE auto_sms SET SendAnswer=0, send_state=NULL, claimed_at=NULL");
    EXPECT_EQ(runNamedSender(db, state, "Auto_Sened_Auto_List_SMS_List_Vaght_Pezeshk"), 2);
}

// Hook calls pass their arguments by position in a list, and the result is the number of accepted
// messages.
TEST_P(SmsSendersTest, SendersAreReachedByTheirRoutineNames) {
    QueueRow greeting;
    greeting.heading = 14;
    QueueRow temporary;
    temporary.heading = 36;
    queue(greeting);
    queue(temporary);
    queue({});   // heading 12: not a greeting
    // Takes headings 14 and 36 and leaves the row with heading 12 for the next call.
    EXPECT_EQ(modules::callHook("Auto_Sened_SMS_Tashkil_Parvandeh", state).toInt(), 2);
    // The arguments are the heading and the most rows to take.
    EXPECT_EQ(modules::callHook("Sened_Top_SMS_Babat", state, {12, 1}).toInt(), 1);
    queue({});
    EXPECT_EQ(modules::callHook("Auto_Sened_SMS", state, {Today, "10:15", "12"}).toInt(), 1);
}

}  // namespace
