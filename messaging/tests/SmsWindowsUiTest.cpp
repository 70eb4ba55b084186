// The text-message window and the queue list driven through their widgets.
#include "core/module/NamedHooks.h"
#include "core/display/DateBox.h"
#include "core/module/NamedWindows.h"
#include "messaging/queue_list/QueueListTexts.h"
#include "messaging/queue_list_ui/ListPagesModel.h"
#include "messaging/queue_list_ui/TF_List_Auto_SMS.h"
#include "messaging/sms_window/SmsWindowTexts.h"
#include "messaging/sms_window_ui/TF_MainTSMS.h"
#include "messaging/tests/SmsSendTestFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace clinic;
using namespace clinic::messaging;
using namespace clinic::test;

namespace {

// Gives the tests both windows with their dialogs replaced by lists. Every notice lands in told
// and every question in asked, and each question is answered at once with the current value of
// answer, so a click runs to its end without anyone at the screen.
class SmsWindowsUiTest : public SmsSendTest {
protected:
    // A template because the two window classes share no base that is used here, only members
    // named tell and ask. The lambdas keep a pointer to the fixture, so a wired window must not
    // outlive its test. answer is read when the question comes, so a test may change it between
    // two clicks.
    template <typename W>
    void wire(W& w) {
        w.tell = [this](const QString& t) { told << t; };
        w.ask = [this](const QString& q) {
            asked << q;
            return answer;
        };
    }
    void click(QPushButton* b) { b->click(); }
    // Both lists grow across clicks and windows. A test that compares told as a whole clears it
    // first, or notices of an earlier step would be counted again.
    QStringList told, asked;
    bool answer = true;
};
CLINIC_ON_ENGINES(SmsWindowsUiTest);

TEST_P(SmsWindowsUiTest, OpenedByNameItShowsTheHandedNumberAndEmptiesItOnClose) {
    registerSmsWindows();
    // Stored first so that the empty proxy password box below means something: the window must not
    // show a password that is saved. With nothing stored the check would pass by itself.
    messaging::sms::saveAccountPassword(db, "SMS_ProxyPassword", "proxysecret");
    QString mobile, text, password, proxyPassword;
    // The call that follows blocks while the window is open, so the check has to be queued before
    // it. The zero timer fires inside the window's own event loop, copies the texts out and
    // rejects the window, which lets the call return.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TF_MainTSMS*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        mobile = w->E_Mobiles->text();
        text = w->M_MSG->toPlainText();
        password = w->E_U_Password->text();
        proxyPassword = w->E_ProxyPassword->text();
        w->reject();
    });
    modules::callHook("TF_MainTSMS", state, {"09121234567", "debt"});
    EXPECT_EQ(mobile, "09121234567");
    EXPECT_EQ(text, "debt");
    EXPECT_TRUE(password.isEmpty());
    EXPECT_TRUE(proxyPassword.isEmpty());
    // The state outlives the window, so it is read after the close: neither the number nor the
    // text of this message may stay behind in it.
    EXPECT_TRUE(state.messaging.Ersal_SMS_Mobile.isEmpty());
    EXPECT_TRUE(state.messaging.Ersal_SMS_MSG.isEmpty());

    // Opened as a named window, the caller's window comes first.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TF_MainTSMS*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        mobile = w->E_Mobiles->text();
        w->reject();
    });
    EXPECT_TRUE(modules::openNamedWindow("TF_MainTSMS", state, nullptr, {"09350000000", QString()}));
    EXPECT_EQ(mobile, "09350000000");
}

TEST_P(SmsWindowsUiTest, SendButtonsOfTheWindow) {
    state.rights.insert("ab_send_sms", 1);
    TF_MainTSMS w(state);
    wire(w);
    int listsOpened = 0;
    // Counts the openings in place of showing the queue list, which would otherwise come up in the
    // middle of the click.
    w.openQueueList = [&] { ++listsOpened; };
    // With nothing queued for the day the button tells so and asks nothing, yet it still opens the
    // list once.
    click(w.BB_Auto_Send_From_List);
    EXPECT_EQ(told, QStringList{messaging::smswindow::texts::DayListEmpty});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(listsOpened, 1);

    told.clear();
    w.E_Mobiles->setText("09121234567");
    w.M_MSG->setPlainText("salam");
    standin.queueSendReplies({messaging::sms::standin::Reply::text("321")});
    click(w.B_Send);
    EXPECT_EQ(told, QStringList{messaging::smswindow::texts::Sent + "321"});

    told.clear();
    queue({});
    queue({});
    // A refusal must come before anything is sent: the question names the two queued rows, but the
    // count of sends stays at 1, the one made by B_Send.
    answer = false;
    click(w.BB_Auto_Send_From_List);
    EXPECT_EQ(asked.last(), messaging::smswindow::texts::sendAllQuestion(2));
    EXPECT_EQ(standin.sends().size(), 1);
    answer = true;
    click(w.BB_Auto_Send_From_List);
    // One send from B_Send and two from the queue make 3. The table agrees, because the message
    // sent directly also leaves a row in auto_sms with its answer.
    EXPECT_EQ(standin.sends().size(), 3);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms WHERE SendAnswer > 0").toInt(), 3);
    // After the run the window has to be back at rest: its usual caption, the send button enabled
    // and the progress label hidden.
    EXPECT_EQ(w.windowTitle(), messaging::smswindow::texts::Caption);
    EXPECT_TRUE(w.B_Send->isEnabled());
    EXPECT_FALSE(w.Label_Auto_SMS->isVisibleTo(&w));

    click(w.B_UserInfo);
    EXPECT_EQ(w.M_UserInfo->toPlainText(),
              "SMS Number: 30001234\nLast Date Online: 1403/01/01\nCredit: 150000\nUsed Credit: 500");
    w.M_MSG->setPlainText("salam");
    // Called directly so that the check does not depend on when the window refreshes the label by
    // itself. The leading 5 is the length of "salam".
    w.updateLength();
    EXPECT_EQ(w.L_Length->text(), "5/70-1");
}

// Opened by either right, the window sends only with the send right and takes the received
// messages only with the receive right; a refused command reaches no provider.
TEST_P(SmsWindowsUiTest, EachCommandAsksForItsOwnRight) {
    struct Case { const char* right; bool sends, receives; };
    const Case cases[] = {{"ab_send_sms", true, false}, {"ab_recive_sms", false, true}};
    for (const Case& c : cases) {
        // Each case holds exactly one right, and holds it before the window is built; a right left
        // from the case before would hide a missing check.
        state.rights.clear();
        state.rights.insert(c.right, 1);
        TF_MainTSMS w(state);
        wire(w);
        w.openQueueList = [] {};
        told.clear();
        const qsizetype before = standin.sends().size();
        w.E_Mobiles->setText("09121234567");
        w.M_MSG->setPlainText("salam");
        // Queued in both cases. Without the send right the reply stays unused, and the refusal is
        // proved by the unchanged number of sends.
        standin.queueSendReplies({messaging::sms::standin::Reply::text("321")});
        click(w.B_Send);
        click(w.BB_Auto_Send_From_List);
        if (c.sends) {
            // value() gives an empty string when a notice is absent, so a missing one fails the
            // comparison and does not index past the end. The second notice is DayListEmpty
            // because the message just sent is no longer waiting.
            EXPECT_EQ(told.value(0), messaging::smswindow::texts::Sent + "321") << c.right;
            EXPECT_EQ(told.value(1), messaging::smswindow::texts::DayListEmpty) << c.right;
        } else {
            EXPECT_EQ(told, (QStringList{messaging::smswindow::texts::NoRight, messaging::smswindow::texts::NoRight}));
        }
        told.clear();
        click(w.B_ReceiveSMS);
        // Zero is the expected count because no message waits at the provider. Receiving does not
        // add to sends(), so the last check of the loop holds for this case too.
        const QString received =
            c.receives ? messaging::smswindow::texts::receivedCount(0) : messaging::smswindow::texts::NoRight;
        EXPECT_EQ(told, QStringList{received}) << c.right;
        EXPECT_EQ(standin.sends().size() - before, c.sends ? 1 : 0) << c.right;
    }
}

TEST_P(SmsWindowsUiTest, QueueListSearchesAndDeletesWithTheRight) {
    queue({});
    queue({});
    QueueRow old;
    old.tarikh = Yesterday;
    queue(old);
    TF_List_Auto_SMS w(state);
    wire(w);
    // Three rows are queued but the caption says 2: the list opens on today and leaves yesterday's
    // row out.
    EXPECT_EQ(w.windowTitle(), messaging::queuelist::texts::todayCaption(2));

    // Both ends of the range belong to it, so yesterday's one row and today's two give 3.
    w.E_Tarikh_From->setText(Yesterday);
    w.E_Tarikh_To->setText(Today);
    click(w.BB_Search);
    EXPECT_EQ(w.windowTitle(), messaging::queuelist::texts::listCaption(3));

    click(w.BB_Del_All);
    EXPECT_EQ(told, QStringList{messaging::queuelist::texts::NoRightAll});
    EXPECT_TRUE(asked.isEmpty());
    // Granted while the window is open and effective at the next click, so the right is looked up
    // when the command runs and not when the window is built.
    state.rights.insert("ab_tanzimat", 1);
    // With the end cleared, the start alone stands for that single day. The search then lists
    // yesterday's row, and deleting all removes just what is listed: 3 rows become 2, today's, and
    // the list shows 0.
    w.E_Tarikh_To->clear();
    click(w.BB_Search);
    click(w.BB_Del_All);
    EXPECT_EQ(asked, QStringList{messaging::queuelist::texts::AskDeleteAll});
    EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms").toInt(), 2);
    EXPECT_EQ(w.windowTitle(), messaging::queuelist::texts::listCaption(0));

    // Letters in a code box are refused and nothing is searched.
    told.clear();
    w.E_Code_Bimar->setText("12x");
    click(w.BB_Search);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(w.windowTitle(), messaging::queuelist::texts::listCaption(0));

    // Enter in an empty code box opens the picker; its choice goes into the box.
    w.E_Code_Bimar->clear();
    // Stands in for the picker window and returns the chosen code. The window is shown before the
    // focus is set, since a hidden box cannot take it.
    w.pickPatient = [] { return qint64(42); };
    w.show();
    w.E_Code_Bimar->setFocus();
    QTest::keyClick(w.E_Code_Bimar, Qt::Key_Return);
    EXPECT_EQ(w.E_Code_Bimar->text(), "42");
}

// A single delete leaves the list on the message that followed the deleted one (the one before
// it at the end of the list), read on when that one stood past the list's first page; a delete
// refused because a sender took the message meanwhile leaves that message current.
TEST_P(SmsWindowsUiTest, ASingleDeleteLandsOnTheNeighbour) {
    constexpr int PageSize = messaging::queuelist::ListPagesModel::PageSize;
    {
        Transaction t(db);
        for (int i = 0; i < PageSize + 60; ++i) queue({});
        t.commit();
    }
    state.rights.insert("ab_tanzimat", 1);
    struct Case {
        const char* what;
        int row;         // -1: the last row
        int neighbour;   // where the list lands, from the deleted row
        bool stale;
    };
    const Case cases[] = {
        {"the first row: the next", 0, +1, false},
        {"a middle row: the next", 5, +1, false},
        {"past the first page: the next, read on", PageSize + 50, +1, false},
        {"the last row: the one before", -1, -1, false},
        {"refused as stale: stays", 7, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TF_List_Auto_SMS w(state);
        wire(w);
        // The model reads page by page. It is read to the end here, so that rowCount() is the
        // whole list, -1 finds the real last row and a row past the first page can be made
        // current.
        auto* m = w.queueModel();
        while (m->canFetchMore({})) m->fetchMore({});
        const int row = c.row < 0 ? m->rowCount() - 1 : c.row;
        const qint64 id = m->row(row)->integer("id");
        // Noted by id before the delete, because positions shift: once row 5 is deleted, the old
        // row 6 stands at 5. For the stale case the neighbour is 0, so the expected id is the
        // row's own.
        const qint64 expected = m->row(row + c.neighbour)->integer("id");
        w.DBGrid_Auto_SMS->setCurrentIndex(m->index(row, 0));
        // Raises the version behind the list's back, as a sender taking the message would. The
        // list still holds the old version, so its delete must not remove the row, and the count
        // stays 1.
        if (c.stale) db.exec("UPDATE auto_sms SET row_version = row_version + 1 WHERE id=?", {id});
        w.deleteCurrent();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms WHERE id=?", {id}).toInt(), c.stale ? 1 : 0);
        const QModelIndex at = w.DBGrid_Auto_SMS->currentIndex();
        ASSERT_TRUE(at.isValid());
        // The row must really be loaded, not just have a valid index; this matters for the case
        // past the first page, where the list has to read on to reach the neighbour.
        ASSERT_NE(m->row(at.row()), nullptr);
        EXPECT_EQ(m->row(at.row())->integer("id"), expected);
        // Qt keeps the current index and the selection apart, so the right current row could still
        // be shown without its highlight.
        EXPECT_TRUE(w.DBGrid_Auto_SMS->selectionModel()->isRowSelected(at.row(), {}));
    }
}

// Messages sent from the text-message window opened on the list show as sent when it closes,
// and a deleted one is gone, without searching again.
TEST_P(SmsWindowsUiTest, TheQueueListShowsWhatTheSendingWindowDidWhenItCloses) {
    queue({});
    queue({});
    state.rights.insert("ab_send_sms", 1);
    TF_List_Auto_SMS w(state);
    wire(w);
    auto* m = w.queueModel();
    // Header and cell are read through Qt's general interface, the way a table view reads them.
    QAbstractItemModel* shown = m;
    ASSERT_EQ(m->rowCount(), 2);
    // The column is found by its header text, so moving columns does not break the test. It stays
    // -1 when no header matches, and the check after the loop stops before it is used as an index.
    int answerColumn = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (shown->headerData(c, Qt::Horizontal).toString() == QStringLiteral("كد ارسال")) answerColumn = c;
    ASSERT_GE(answerColumn, 0);
    const qint64 gone = m->row(1)->integer("id");
    // Plays the part of the sending window: it changes every row, deletes the second one and
    // returns as if closed. The list has to read its rows again after this call; nothing in the
    // test presses search.
    w.openSmsWindow = [&] {
        db.exec("UPDATE auto_sms SET SendAnswer=77");
        db.exec("DELETE FROM auto_sms WHERE id=?", {gone});
    };
    click(w.BitB_Send_Sms);
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(shown->data(shown->index(0, answerColumn)).toString(), "77");
}

TEST_P(SmsWindowsUiTest, QueueFromAFileAndTheGeneratorButtons) {
    TF_List_Auto_SMS w(state);
    wire(w);
    // Two lines, one with a name after the number and one without; both must be queued, which
    // gives the 2 in the caption below.
    const QString file = home->filePath("n.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("09121234567 Ali\n09351234567\n");
    f.close();
    w.chooseNumbersFile = [&] { return file; };
    w.Memo_Matn_Koli_Sms->setPlainText("offer");
    click(w.B_Make_List);
    EXPECT_EQ(told, QStringList{messaging::queuelist::texts::NoRightFile});
    state.Program_admin = true;
    told.clear();
    click(w.B_Make_List);
    // Exactly one question after two clicks: the first, refused for lack of the right, never got
    // as far as asking.
    EXPECT_EQ(asked, QStringList{messaging::queuelist::texts::askFileQueue("offer")});
    EXPECT_EQ(told, QStringList{messaging::queuelist::texts::AfterFileQueue});
    EXPECT_EQ(w.windowTitle(), messaging::queuelist::texts::todayCaption(2));

    QVariantList args;
    // Stands in for the generator routine. found reports that the routine exists, and countText
    // must reach the user unchanged, leading spaces included.
    w.runRoutine = [&](const QString& name, const QVariantList& a, bool* found) {
        EXPECT_EQ(name, "list_bimaran_send_Moayeneh_Dorei");
        args = a;
        *found = true;
        return QVariant(QVariantMap{{"countText", "  12"}});
    };
    told.clear();
    // With the range empty the routine must not run, which the empty args show. Once both dates
    // are filled in, they arrive in the order from, to.
    click(w.BB_Yadavari);
    EXPECT_EQ(told.size(), 2);   // the notice, then the missing range
    EXPECT_TRUE(args.isEmpty());
    w.E_Last_tarikh_From->setText("1403/01/01");
    w.E_Last_tarikh_To->setText("1403/03/01");
    click(w.BB_Yadavari);
    EXPECT_EQ(args, (QVariantList{"1403/01/01", "1403/03/01"}));
    EXPECT_EQ(told.last(), "  12");
}

TEST_P(SmsWindowsUiTest, ReceivedTabOpensOnFirstShowAndTogglesApproval) {
    db.exec("INSERT INTO Recive_SMS (SMS_Mobile, SMS_MSG, tarikh, Saat) VALUES ('09121234567', 'hi', '1403/05/01', '08:00')");
    state.Program_admin = true;
    TF_List_Auto_SMS w(state);
    wire(w);
    // Nothing is read for the received tab until it is first shown; changing to page 1 is what
    // loads it.
    EXPECT_FALSE(w.receivedModel()->hasQuery());
    w.PageControl_List->setCurrentIndex(1);
    ASSERT_EQ(w.receivedModel()->rowCount(), 1);
    w.toggleApproval(0);
    EXPECT_EQ(w.receivedModel()->data(w.receivedModel()->index(0, 5), Qt::DisplayRole).toString(), "+");
    Rows printed;
    w.printReceived = [&](const Rows& rows, const QString&) { printed = rows; };
    click(w.BB_Print_Recive);
    EXPECT_EQ(printed.size(), 1u);
    // The sender lookup works on the current row, so one has to be current before the click.
    w.DBGrid_Recive_SMS->setCurrentIndex(w.receivedModel()->index(0, 0));
    QVariantList looked;
    w.runRoutine = [&](const QString&, const QVariantList& a, bool* found) {
        looked = a;
        *found = true;
        // The routine was found but returns 0, which means no such patient: the user is told
        // NotFound. The next lookup returns 31, which must reach both showPatient and the selected
        // patient in the state.
        return QVariant(qint64(0));
    };
    click(w.BB_Name_Ferestandeh);
    EXPECT_EQ(looked, QVariantList{"09121234567"});
    EXPECT_EQ(told.last(), messaging::queuelist::texts::NotFound);
    qint64 shown = 0;
    w.showPatient = [&](qint64 code) { shown = code; };
    w.runRoutine = [&](const QString&, const QVariantList&, bool* found) {
        *found = true;
        return QVariant(qint64(31));
    };
    click(w.BB_Name_Ferestandeh);
    EXPECT_EQ(shown, 31);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 31);
}

}  // namespace
