/*
 * Drives the caller, message and reminder windows as a user would, with clicks and keys on their
 * widgets, and checks both the widgets and the rows left in the database. The fixture gives each
 * test a state with user 2 and the working date 1403/05/10. A test writes its rows and settings
 * first, because the windows read them when they are built, shown or ticked. Questions and notices
 * go through the replaceable ask and tell functions, which the tests point at lists, so no dialog
 * has to be answered.
 */
#include "core/db/Schema.h"
#include "core/desktop_db/DesktopDb.h"
#include "core/display/DateBox.h"
#include "core/report/ReportTemplates.h"
#include "core/tests/RecordingReportHost.h"
#include "core/testing/TestDatabase.h"
#include "messaging/caller_id/PhoneKeys.h"
#include "messaging/caller_id_ui/TF_CallerID.h"
#include "messaging/reminders_ui/TF_Reminder.h"
#include "messaging/user_messages_ui/TF_message.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::messaging;

namespace {

class CallersWindowsTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Program_Tarikh = "1403/05/10";
        state.Program_Path = home->path() + "/";
        state.Program_Code_User = 2;
        // The caller test writes a patient's name and famil, so both columns are made sure of
        // before any test inserts.
        schema::ensureColumns(db, "bimaran", {"name VARCHAR(50)", "famil VARCHAR(50)"});
    }
    // The fixture does not fill these two lists; a test has to point the window's tell or ask at
    // them, and clears them between steps.
    QStringList told;
    QStringList asked;
};
CLINIC_ON_ENGINES(CallersWindowsTest);

TEST_P(CallersWindowsTest, CallerWindowShowsCallsAndHandsTheNumberToTheRegistry) {
    // The key comes from phoneKey(), so the incoming number can be matched to patient 5 in the
    // form the caller code uses.
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, Mobil, mobil_key) VALUES (5, 'Ali', 'Rad', '09121234567', ?)",
            {messaging::callerid::phoneKey("09121234567")});
    // In mode 1 the calls come from the numberlist table of the desktop database and the window is
    // active as soon as it is shown; mode 2, tested below, starts inactive.
    db.exec("UPDATE settinga SET mode_callerid = 1");
    auto side = desktop_db::open(state, desktop_db::Mode::Write);
    side->exec("CREATE TABLE numberlist (id INTEGER PRIMARY KEY, number TEXT, line INTEGER, transfer INTEGER DEFAULT 0)");
    side->exec("INSERT INTO numberlist (id, number, line, transfer) VALUES (1, '09121234567', 1, 0), (2, '02155556666', 1, 0), "
               "(3, '123456', 1, 0)");

    TF_CallerID w(state);
    w.tell = [this](const QString& t) { told << t; };
    QList<QPair<qint64, QString>> opened;
    // The number is read from the state during the call, because that is when the registry can see
    // it. Once the call is over it is empty again, as checked below.
    w.openRegistry = [&](qint64 code) { opened << qMakePair(code, state.Tel_CallerID); };
    w.show();
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    EXPECT_TRUE(w.active());
    w.tick();
    ASSERT_EQ(w.DBG_CallerID->rowCount(), 3);
    // The moment a call was written reads the same on either engine.
    EXPECT_TRUE(QRegularExpression("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                    .match(w.DBG_CallerID->item(0, 7)->text())
                    .hasMatch())
        << w.DBG_CallerID->item(0, 7)->text().toStdString();
    // Newest first; the six-character number at the top.
    w.DBG_CallerID->setCurrentCell(2, 0);
    // Row 2 is the oldest call, id 1, whose number belongs to patient 5. Two spaces part the name
    // from the famil.
    EXPECT_EQ(w.DBT_name_bimar->text(), "Ali  Rad");
    // A known caller is handed over by code alone, giving (5, empty); the unknown number in row 1
    // gives code 0 and the number itself.
    QTest::mouseDClick(w.DBT_number, Qt::LeftButton);
    w.DBG_CallerID->setCurrentCell(1, 0);
    QTest::keyClick(w.DBG_CallerID, Qt::Key_Return);
    w.DBG_CallerID->setCurrentCell(0, 0);
    QTest::keyClick(w.DBG_CallerID, Qt::Key_Return);   // six characters: nothing
    // Three gestures give two openings, since 123456 in row 0 is too short to hand over. The size
    // is asserted first because the next lines index the list.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], qMakePair(qint64(5), QString()));
    EXPECT_EQ(opened[1], qMakePair(qint64(0), QString("02155556666")));
    EXPECT_TRUE(state.Tel_CallerID.isEmpty());

    w.toggleActive();
    EXPECT_FALSE(w.active());
    // The button names what a click would do next, so it reads Active while the window is off and
    // Deactivate while it is on.
    EXPECT_EQ(w.BB_Active->text(), "Active");
    // The search matches inside a number: of the three calls only 02155556666 contains 5555.
    w.E_Number->setText("5555");
    QTest::mouseClick(w.BB_Search, Qt::LeftButton);
    EXPECT_EQ(w.DBG_CallerID->rowCount(), 1);
    // A search date that is no day is refused by the box's name and the list stays.
    told.clear();
    // Month 13 does not exist. The refusal must come before the list is reloaded, so the single
    // row of the last search is still there.
    w.E_Tarikh_From->setText("1403/13/45");
    QTest::mouseClick(w.BB_Search, Qt::LeftButton);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("از تاريخ"))) << told[0].toStdString();
    EXPECT_EQ(w.DBG_CallerID->rowCount(), 1);
}

TEST_P(CallersWindowsTest, TriggerModeShowsNothingUntilActivated) {
    db.exec("UPDATE settinga SET mode_callerid = 2");
    // The call is dated months before the working date and still has to appear once the window is
    // active.
    db.exec("INSERT INTO callerID (number, code_bimar, tarikh) VALUES ('0912', 0, '1403/01/01')");
    TF_CallerID w(state);
    w.tell = [this](const QString& t) { told << t; };
    w.show();
    EXPECT_FALSE(w.active());
    EXPECT_EQ(w.DBG_CallerID->rowCount(), 0);
    QTest::mouseClick(w.BB_Active, Qt::LeftButton);
    EXPECT_EQ(w.BB_Active->text(), "Deactivate");
    w.tick();
    EXPECT_EQ(w.DBG_CallerID->rowCount(), 1);
}

TEST_P(CallersWindowsTest, MessagesWindowOpensAtTheWaitingSenderAndSends) {
    for (auto [code, name] : {std::pair{1, "ali"}, std::pair{2, "sara"}, std::pair{3, "reza"}})
        db.exec("INSERT INTO users (code_user, name_user, ab_message) VALUES (?,?,1)", {code, name});
    // A fixed moment rather than the current time, so that the text in the list can be compared
    // exactly after conversion to 1403/05/10 08:05:09.
    const QDateTime sent(QDate(2024, 7, 31), QTime(8, 5, 9));
    db.exec("INSERT INTO message (code_user_sender, code_user_reciver, tarikh, datetime, message, del, seen) "
            "VALUES (3, 2, '1403/05/10', ?, 'hi sara', 0, 0), (1, 2, '1403/05/10', ?, 'from ali', 0, 0)",
            {sent, sent});
    // The waiting sender is set before the window is built, and the window opens at that user
    // instead of the first in the list.
    state.messaging.Code_User_Message_Jadid = 3;
    TF_message w(state);
    w.show();
    EXPECT_EQ(w.currentUser(), 3);
    ASSERT_EQ(w.DBG_message->rowCount(), 1);
    // The same on both engines, in the calendar every desk shows.
    EXPECT_EQ(w.DBG_message->item(0, 0)->text(), "1403/05/10 08:05:09");
    // Showing a conversation marks only that sender's messages as seen: of the two unseen ones
    // reza's is done and one remains.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM message WHERE code_user_reciver = 2 AND seen = 0").toInt(), 1);   // ali's waits
    // Enter sends, and the text is stored without the blanks around it.
    w.E_Message->setText("  hello reza ");
    QTest::keyClick(w.E_Message, Qt::Key_Return);
    EXPECT_TRUE(w.E_Message->text().isEmpty());
    // The list holds both directions of the conversation, the message from reza and the reply to
    // him.
    EXPECT_EQ(w.DBG_message->rowCount(), 2);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM message WHERE code_user_sender = 2 AND code_user_reciver = 3 AND "
                        "message = 'hello reza'").toInt(), 1);
    // The scheduler's next tick moves it to the next sender.
    w.raiseAt(1);
    EXPECT_EQ(w.currentUser(), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM message WHERE code_user_reciver = 2 AND seen = 0").toInt(), 0);
    // The deletion works on the current row, so one is selected first; ali's only message goes and
    // the list is empty.
    w.DBG_message->setCurrentCell(0, 0);
    w.deleteLine();
    EXPECT_EQ(w.DBG_message->rowCount(), 0);
}

// The reminder list's Show and Design name a missing template in the window's own words.
TEST_P(CallersWindowsTest, ReminderListTemplateMissing) {
    // Both helpers stay in scope until the end of the test, so the templates are absent and the
    // host is recording while the actions are triggered.
    test::WithoutShippedTemplates none;
    test::RecordingReportHost host;
    TF_Reminder w(state);
    // The actions are looked up by object name, so renaming N_Print_List, Show or Design in the
    // window breaks this test.
    QAction* list = w.findChild<QAction*>("N_Print_List");
    ASSERT_TRUE(list && list->menu());
    for (const char* item : {"Show", "Design"}) {
        QAction* a = list->menu()->findChild<QAction*>(item);
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
    }
    const QString path = report::userCopyPath("messaging/Reminder.html");
    const QString said = "File \n\r" + path + "\n\r  Not Exit !";
    // Each of the two actions reports once, with the same path to the user's copy, and neither
    // goes on to a preview or a designer.
    EXPECT_EQ(host.messages, (QStringList{said, said}));
    EXPECT_TRUE(host.previews.isEmpty() && host.designs.isEmpty());
}

// The calendar's date box finds the same day whether it is typed in Latin, Persian or
// Arabic-Indic digits; a beginning finds the first day that starts with it, and a text that
// begins no day leaves the calendar where it was.
TEST_P(CallersWindowsTest, ReminderDateBoxFindsTheSameDayInAnyDigits) {
    // The calendar holds only these four days, which makes the answer to a partial date definite.
    for (const char* d : {"1403/05/09", "1403/05/10", "1403/05/11", "1403/06/01"})
        db.exec("INSERT INTO tarikh (tarikh, code_week, tatil) VALUES (?, 0, 0)", {QString(d)});
    TF_Reminder w(state);
    w.tell = [this](const QString& t) { told << t; };
    // The typed text beside the day expected after Enter. For example 1403/05/1 in Persian digits
    // begins both 1403/05/10 and 1403/05/11, and the earlier one is taken.
    const struct {
        const char* typed;
        const char* day;
    } cases[] = {
        {"1403/06/01", "1403/06/01"}, {"۱۴۰۳/۰۶/۰۱", "1403/06/01"}, {"١٤٠٣/٠٦/٠١", "1403/06/01"},
        {"۱۴۰۳-۰۶-۰۱", "1403/06/01"}, {"۱۴۰۳/۰۵/۱", "1403/05/10"},  {"۱۴۰۳/ab/۰۱", "1403/05/09"},
        {"۱۴۰۳/۰۶", "1403/05/09"},
    };
    for (const auto& c : cases) {
        // Ten steps back are more than the calendar has, so the window stops at its first day and
        // each case starts from 1403/05/09, wherever the last one ended.
        w.stepCalendar(-10);
        ASSERT_EQ(w.calendarDate(), "1403/05/09");
        w.E_Search_Tarikh->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(w.E_Search_Tarikh, Qt::Key_Return);
        EXPECT_EQ(w.calendarDate(), QString(c.day)) << c.typed;
    }
    EXPECT_TRUE(told.isEmpty());
}

TEST_P(CallersWindowsTest, ReminderWindowAddsMarksDoneAndGuardsDoneRows) {
    for (const char* d : {"1403/05/09", "1403/05/10", "1403/05/11"})
        db.exec("INSERT INTO tarikh (tarikh, code_week, tatil) VALUES (?, 0, 0)", {QString(d)});
    // The reminder lies one day after the working date, so the list is empty at first and has one
    // row after a single step forward.
    db.exec("INSERT INTO reminder (tarikh, saat, meghdar, sharh, done, code_user_insert) VALUES ('1403/05/11', '09:00', 10, 'x', 0, 2)");
    TF_Reminder w(state);
    // Each question is answered with yes, so a row that survives below was kept by the window's
    // own rule and not by the user's refusal.
    w.ask = [this](const QString& q) { asked << q; return true; };
    w.tell = [this](const QString& t) { told << t; };
    EXPECT_EQ(w.calendarDate(), "1403/05/10");
    EXPECT_EQ(w.DBG_Reminder->rowCount(), 0);
    w.stepCalendar(1);
    EXPECT_EQ(w.DBG_Reminder->rowCount(), 1);
    w.stepCalendar(-1);

    QTest::mouseClick(w.BB_Add, Qt::LeftButton);
    ASSERT_TRUE(w.editing());
    w.DBE_sharh->setText("call the lab");
    // The amount has to be a number. The refusal keeps the entry open, so the test corrects the
    // box and saves again without retyping the rest.
    w.DBE_meghdar->setText("abc");
    w.save();
    EXPECT_TRUE(w.editing());          // refused, still being added
    ASSERT_EQ(told.size(), 1);
    w.DBE_meghdar->setText("5");
    // A day that is no day of the calendar is refused by the box's name; one typed as digits
    // is stored as a date.
    told.clear();
    w.DBE_tarikh->setText("1403/13/45");
    w.save();
    EXPECT_TRUE(w.editing());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("تاريخ"))) << told[0].toStdString();
    // Neither refused save may have left a row behind.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM reminder WHERE sharh = 'call the lab'").toInt(), 0);
    // Eight digits without separators are accepted and stored as 1403/05/10, the day on show,
    // which is why the new row appears in the list.
    w.DBE_tarikh->setText("14030510");
    QTest::keyClick(w.DBE_next_call, Qt::Key_Return);   // Enter in the next call saves
    EXPECT_FALSE(w.editing());
    ASSERT_EQ(w.DBG_Reminder->rowCount(), 1);
    EXPECT_EQ(db.scalar("SELECT meghdar FROM reminder WHERE sharh = 'call the lab'").toInt(), 5);
    EXPECT_EQ(db.scalar("SELECT tarikh FROM reminder WHERE sharh = 'call the lab'").toString(), "1403/05/10");

    asked.clear();
    w.markDone();
    EXPECT_EQ(asked.size(), 1);
    // Column 7 shows a plus once the reminder is done.
    EXPECT_EQ(w.DBG_Reminder->item(0, 7)->text(), "+");
    w.markDone();                      // done already: no question
    EXPECT_EQ(asked.size(), 1);
    told.clear();
    w.edit();
    EXPECT_FALSE(w.editing());
    // A done row cannot be edited; the window says so and does not enter editing.
    EXPECT_EQ(told, QStringList{messaging::reminders::texts::EditRefused});
    w.remove();
    // Removal is refused for a done row as well, so both the new reminder and the one of
    // 1403/05/11 are still stored.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM reminder").toInt(), 2);

    // The search is not bound to the calendar's day: it leaves out the done row of 1403/05/10 and
    // finds the open one of the following day.
    w.ChB_Not_Done->setChecked(true);
    w.search();
    EXPECT_EQ(w.DBG_Reminder->rowCount(), 1);
    EXPECT_FALSE(w.DBG_Reminder->isColumnHidden(0));
    EXPECT_EQ(w.windowTitle(), messaging::reminders::texts::caption(1));
}

}  // namespace
