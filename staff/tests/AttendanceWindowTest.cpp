/*
 * Drives the attendance window and its menu commands the way a user does, with clicks, keys and
 * triggered actions, then compares the table rows, the window's list and the texts it told. The
 * fixture prepares a state with user, working date, rights and a fixed clock, and open() replaces
 * the window's questions, messages and file chooser with lambdas that record what they receive.
 * Hooks, clock and notice sink live outside the fixture, so whatever a test sets there has to be
 * put back.
 */
#include "core/app/MenuCommands.h"
#include "core/display/DateBox.h"
#include "core/module/NamedHooks.h"
#include "core/testing/Dialogs.h"
#include "core/testing/TestDatabase.h"
#include "core/log/Notice.h"
#include "core/tests/RecordingReportHost.h"
#include "core/time/Clock.h"
#include "staff/attendance/AttendanceRights.h"
#include "staff/attendance/AttendanceStore.h"
#include "staff/attendance/AttendanceWindowHooks.h"
#include "staff/attendance_ui/TF_Vorod_Va_Khoroj.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::staff;

namespace {

// The rights map starts empty, so the first round shows that a right with no entry is already
// refused. Both rounds share one host and its lists.
TEST(AttendanceMenuTest, MenuItemAndButtonOpenTheWindowOnlyWithTheViewRight) {
    AppState state;
    QStringList messages, opened;
    CommandHost host;
    host.message = [&](const QString& t) { messages << t; };
    host.openWindow = [&](const QString& cls, menucatalog::Opening how, const QString&) {
        opened << cls + (how == menucatalog::Opening::Modal ? "/modal" : "/other");
    };
    for (const char* item : {"N_In_Out", "BB_In_Out_Person"}) {
        EXPECT_FALSE(MenuCommands(state, host).run(item)) << item;
    }
    EXPECT_EQ(messages, (QStringList{QStringLiteral(" عدم مجوز "), QStringLiteral(" عدم مجوز ")}));
    state.rights["ab_view_in_out"] = 1;
    for (const char* item : {"N_In_Out", "BB_In_Out_Person"}) {
        EXPECT_TRUE(MenuCommands(state, host).run(item)) << item;
    }
    // Exactly two entries for four runs: the two refused ones opened nothing.
    EXPECT_EQ(opened, (QStringList{"TF_Vorod_Va_Khoroj/modal", "TF_Vorod_Va_Khoroj/modal"}));
}

class AttendanceWindowTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The names let the tests tell the two people apart in the drop-down, the list and the
        // printed report, where a code alone would not show that the lookup worked.
        db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, daraje) VALUES (12,'Karimi',1), (13,'Ahmadi',1)");
        state.db = &db;
        state.Program_Code_User = 4;
        state.Program_Name_User = "desk";
        state.Program_Tarikh = "1403/05/10";
        state.Program_Path = home->path();
        // The tests build the window directly, so ab_view_in_out, which the menu commands ask for,
        // is not among these.
        for (const char* r : {"ab_insert_in_out", "ab_edit_in_out", "ab_del_in_out", "ab_report_in_out"})
            state.rights[r] = 1;
        // 31 July 2024 is 1403/05/10, the same day as Program_Tarikh, so the present day and the
        // working date agree. Typed rows take their minute from this clock, 08:05 until a test
        // moves it.
        clinic::Clock::setNow(QDateTime(QDate(2024, 7, 31), QTime(8, 5, 0)));
        // The party picker stands in: it picks party 13.
        modules::setHook("TF_Moshtari_Kholase", [](AppState& s, const QVariantList&) {
            // The choice travels back through the state, not through the return value, which stays
            // empty.
            s.Code_Moshtari_Entekhabi = 13;
            return QVariant();
        });
    }
    void TearDown() override {
        // Only the stand-ins of this test: the module's own hooks stay for the other tests.
        for (const char* h : {"TF_Moshtari_Kholase", "N241"}) modules::setHook(h, {});
        clinic::Clock::reset();
        DbTest::TearDown();
    }
    // Every question is answered with yes, so a command goes straight on to its work. The lambdas
    // hold the fixture's this pointer and write to its lists; chooseFile returns clockFile as it
    // stands at the moment of the call, so a test may set it after opening the window.
    std::unique_ptr<TF_Vorod_Va_Khoroj> open() {
        auto w = std::make_unique<TF_Vorod_Va_Khoroj>(state);
        w->ask = [this](const QString& q) {
            questions << q;
            return true;
        };
        w->tell = [this](const QString& t) { messages << t; };
        w->chooseFile = [this](const QString& filter) {
            filters << filter;
            return clockFile;
        };
        return w;
    }
    // An ASSERT cannot be used in a function that returns a value, so a wrong name is reported as
    // a failure here and null goes back to the caller.
    template <typename T>
    static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // The ASSERT ends only this helper when the action is missing; the calling test carries on
    // without the trigger.
    static void trigger(QWidget* w, const char* action) {
        QAction* a = w->findChild<QAction*>(action);
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    // Gives one string per row in the order of insertion, such as "13 1403/05/10 08:05 k2 a0" for
    // person, date, time, kind and auto_add. NULL is written as "-", because read as a number it
    // could not be told from 0.
    QStringList movements() {
        QStringList out;
        for (const Row& r : db.rows("SELECT code_person, tarikh, saat, code_noa_in_out, auto_add FROM In_Out_Person "
                                    "ORDER BY id"))
            out << QString("%1 %2 %3 k%4 a%5").arg(r.integer("code_person")).arg(r.text("tarikh"), r.text("saat"))
                       .arg(r.integer("code_noa_in_out")).arg(r.value("auto_add").isNull() ? "-" : r.text("auto_add"));
        return out;
    }
    // Opened without the Text flag, so line ends reach the disk exactly as given. The file is
    // flushed and closed when f goes out of scope, before the window reads it. The name is fixed:
    // a second call in the same test replaces the first file.
    QString writeFile(const QByteArray& bytes) {
        const QString path = home->filePath("clock.txt");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QStringList questions, messages, filters;
    QString clockFile;
};
CLINIC_ON_ENGINES(AttendanceWindowTest);

TEST_P(AttendanceWindowTest, TypedRowsRecordThePresentMomentWithTheChosenKind) {
    auto w = open();
    // Exit through its button, the person from the picker, saved with Enter in the remark box.
    QTest::mouseClick(child<QPushButton>(w.get(), "BB_Out"), Qt::LeftButton);
    // BB_Out does two things: it sets the kind to exit and starts a row, which stays pending until
    // it is saved or cancelled.
    ASSERT_TRUE(w->pending());
    EXPECT_TRUE(child<QLineEdit>(w.get(), "DBE_Tarikh")->isReadOnly());   // not an administrator
    QTest::mouseClick(child<QPushButton>(w.get(), "BB_Select_Person"), Qt::LeftButton);
    EXPECT_EQ(child<QComboBox>(w.get(), "DBLCB_Name_Person")->currentText(), "Ahmadi");
    child<QLineEdit>(w.get(), "DBE_sharh")->setText("door");
    QTest::keyClick(child<QLineEdit>(w.get(), "DBE_sharh"), Qt::Key_Return);
    EXPECT_FALSE(w->pending());
    // The kind stays exit for the next row; the name drop-down gives the person.
    clinic::Clock::setNow(QDateTime(QDate(2024, 7, 31), QTime(16, 30, 0)));
    trigger(w.get(), "N_Add");
    auto* names = child<QComboBox>(w.get(), "DBLCB_Name_Person");
    names->setCurrentIndex(names->findText("Karimi"));
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to make the window take the person.
    emit names->activated(names->currentIndex());
    trigger(w.get(), "N_Save");
    // The second row is an exit too, though it came from N_Add and not from BB_Out. Its minute is
    // the moved clock, 16:30, and the first one's is 08:05 from SetUp.
    EXPECT_EQ(movements(), (QStringList{"13 1403/05/10 08:05 k2 a0", "12 1403/05/10 16:30 k2 a0"}));
    EXPECT_EQ(questions, (QStringList{QStringLiteral(" آيا مورد جديد اضافه شود ؟ "),
                                      QStringLiteral(" آيا مورد جديد اضافه شود ؟ ")}));
    EXPECT_EQ(messages.count(QStringLiteral(". مورد ذخيره شد ")), 2);
    ASSERT_EQ(w->rows().size(), 2u);
    EXPECT_EQ(w->rows()[1].text("name_person"), "Karimi");
    EXPECT_EQ(w->rows()[1].text("name_user_insert"), "");   // no users row in this fixture

    // An edit opens the date and time boxes even for a non-administrator.
    w->selectRowOfId(w->rows()[0].integer("id"));
    // N_Edit is given no id: it works on the row selected just before, here the first one, of
    // person 13.
    trigger(w.get(), "N_Edit");
    auto* saat = child<QLineEdit>(w.get(), "DBE_Saat");
    EXPECT_FALSE(saat->isReadOnly());
    saat->setText("08:00");
    trigger(w.get(), "N_Save");
    EXPECT_TRUE(saat->isReadOnly());
    // The edit changes the row in place: the minute goes from 08:05 to 08:00 while kind and
    // auto_add stay, and the row keeps its place in id order.
    EXPECT_EQ(movements()[0], "13 1403/05/10 08:00 k2 a0");

    // Without the right nothing is asked; a row without a person stays open with its message.
    state.rights["ab_insert_in_out"] = 0;
    questions.clear();
    trigger(w.get(), "N_Add_In");
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(messages.last(), QStringLiteral("  عدم مجوز  "));
    // The rows before were exits, so the kind has switched to entry even though the new row was
    // refused.
    EXPECT_EQ(w->currentKind(), staff::attendance::Entry);
    state.rights["ab_insert_in_out"] = 1;
    trigger(w.get(), "N_Add");
    trigger(w.get(), "N_Save");
    // Save without a person neither writes nor drops the row, so the count stays at 2 and N_Cancel
    // is needed to leave it.
    EXPECT_TRUE(w->pending());
    EXPECT_EQ(movements().size(), 2);
    trigger(w.get(), "N_Cancel");
    EXPECT_EQ(messages.last(), QStringLiteral("  تغييرات لغو شد "));
}

TEST_P(AttendanceWindowTest, ClockFileAfterExitImportsExitsOnceAndListsWhatItSkipped) {
    auto w = open();
    // Cancelled dialog: the closing word all the same, nothing written.
    trigger(w.get(), "N1");
    // The filter comes in the "name|pattern" form; the window's own chooser shows Qt only the
    // first part, as the dialog test below checks.
    EXPECT_EQ(filters, QStringList{QStringLiteral("Text files (*.txt)|*.txt")});
    EXPECT_EQ(messages, QStringList{QStringLiteral(" . دريافت انجام شد ")});

    // The middle line has slashes in its date and a colon in its time, which moves the digits out
    // of their columns, so it is the one to be skipped. The others hold a date of eight digits and
    // a time of four: 14030510 1701 becomes 1403/05/10 17:01.
    clockFile = writeFile("XXXXXXXX0012 14030510 1701\r\nXXXXXXXX0012 1403/05/10 17:02\r\nXXXXXXXX0013 14030510 1705\r\n");
    // Without the right to add movements the file is not even asked for.
    state.rights["ab_insert_in_out"] = 0;
    messages.clear();
    trigger(w.get(), "N1");
    EXPECT_EQ(messages, QStringList{staff::attendance::refusalText(staff::attendance::Action::Add)});
    // Still the one request from the cancelled dialog, so the right is checked before the file
    // chooser is called.
    EXPECT_EQ(filters.size(), 1);
    EXPECT_TRUE(movements().isEmpty());
    state.rights["ab_insert_in_out"] = 1;
    // The import has no kind of its own and uses the window's current one. This click makes it
    // exit, which is why both imported rows below are k2; a1 marks them as coming from the clock.
    QTest::mouseClick(child<QPushButton>(w.get(), "BB_Out"), Qt::LeftButton);
    messages.clear();
    trigger(w.get(), "N1");
    EXPECT_EQ(movements(), (QStringList{"12 1403/05/10 17:01 k2 a1", "13 1403/05/10 17:05 k2 a1"}));
    // One message for the skipped line, then the closing word, which comes last whether or not
    // lines were skipped.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("1403/05/10 17:02"));
    EXPECT_EQ(messages[1], QStringLiteral(" . دريافت انجام شد "));
    EXPECT_EQ(w->rows().size(), 2u);   // the working date's list, read again
    trigger(w.get(), "N1");
    // The same file again finds both people already recorded at those minutes and adds nothing.
    EXPECT_EQ(movements().size(), 2);

    // Imported rows stay white, typed ones turn yellow.
    staff::attendance::addMovement(db, state, 12, "1403/05/10", "18:00", staff::attendance::Fingerprint);
    auto* paint = child<QCheckBox>(w.get(), "CB_Show_Edit_Records");
    // The 18:00 row was written without the window's knowledge. Ticking the box reads the list
    // again, so the grid now has three rows instead of two.
    paint->setChecked(true);
    auto* grid = child<QTableWidget>(w.get(), "DBG_In_Out");
    ASSERT_EQ(grid->rowCount(), 3);
    // No brush means the cell was given no colour at all, not that it was painted white.
    EXPECT_EQ(grid->item(0, 0)->background().style(), Qt::NoBrush);
    // This is the fingerprint row, whose auto_add is NULL, so yellow is not limited to rows with
    // auto_add 0.
    EXPECT_EQ(grid->item(2, 0)->background().color(), QColor(Qt::yellow));
}

// The window's own chooser, not a stand-in: the import must reach a file dialog of text
// files, and the file picked there is the one imported.
TEST_P(AttendanceWindowTest, ClockImportAsksForTheFileInADialog) {
    const QString path = writeFile("XXXXXXXX0012 14030510 0801\n");
    // Built without open(), because that would replace chooseFile, the very part under test. Only
    // tell is replaced, so the closing word is recorded.
    TF_Vorod_Va_Khoroj w(state);
    w.tell = [this](const QString& t) { messages << t; };
    QStringList shownFilters;
    // The answer has to be arranged before N1 is triggered: the import, dialog included, is over
    // by the time trigger returns.
    const auto chosen = test::answerNext<QFileDialog>("the clock file's dialog", [&](QFileDialog* d) {
        shownFilters = d->nameFilters();
        return test::chooseFile(d, path);
    });
    trigger(&w, "N1");
    EXPECT_TRUE(chosen->answered());
    EXPECT_EQ(shownFilters, QStringList{QStringLiteral("Text files (*.txt)")});
    // No button has set a kind in this window, so the row shows the starting one, entry (k1).
    EXPECT_EQ(movements(), QStringList{"12 1403/05/10 08:01 k1 a1"});
    EXPECT_EQ(messages, QStringList{QStringLiteral(" . دريافت انجام شد ")});
}

// After a night-shift repair the list is the search of the range and person it repaired,
// with the rows it added, not the working date's list it was opened on.
TEST_P(AttendanceWindowTest, RepairShowsTheRangeItRepaired) {
    for (const char* d : {"1403/05/10", "1403/05/11"})
        db.exec("INSERT INTO tarikh (tarikh, code_week, tatil) VALUES (?, 0, 0)", {QString(d)});
    // A shift across midnight leaves each day with half a pair: an entry at 22:00 on the first and
    // an exit at 06:30 on the next. The repair closes the first day at 23:59 and opens the second
    // at 00:00.
    staff::attendance::addMovement(db, state, 12, "1403/05/10", "22:00", staff::attendance::Clock);
    staff::attendance::addMovement(db, state, 12, "1403/05/11", "06:30", staff::attendance::Clock, staff::attendance::Exit);
    state.Program_admin = true;
    auto w = open();
    // The 06:30 exit lies on the next day, so the list starts with the 22:00 row alone. A repair
    // that merely refreshed this list could not show the second day.
    ASSERT_EQ(w->rows().size(), 1u);   // the working date's list
    child<QLineEdit>(w.get(), "E_Az_Tarikh")->setText("1403/05/10");
    child<QLineEdit>(w.get(), "E_Ta_Tarikh")->setText("1403/05/11");
    child<QLineEdit>(w.get(), "E_Code_Person")->setText("12");
    trigger(w.get(), "N71");
    QStringList shown;
    for (const Row& r : w->rows()) shown << r.text("tarikh") + " " + r.text("saat");
    // Two seeded rows and two added by the repair make the four in the window title.
    EXPECT_EQ(shown, (QStringList{"1403/05/10 22:00", "1403/05/10 23:59", "1403/05/11 00:00", "1403/05/11 06:30"}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" تعداد رکورد  4"));
}

// Turning second movements into exits lists the range and person by date and key, whatever the
// kind and remark boxes hold; a daily list refused for its date puts the keyboard in the from box.
TEST_P(AttendanceWindowTest, SecondMovementFixListsItsRangeAndARefusedDateGoesBackToTheFromBox) {
    // All six go in as entries, the default kind. On 1403/05/10 person 12's 09:00 is inserted
    // before the 08:00, so the order by key differs from the order by time. Person 13 and
    // 1403/05/12 lie outside the search and must not appear.
    for (auto [p, t, s] : {std::tuple{12, "1403/05/10", "09:00"}, {12, "1403/05/10", "08:00"}, {13, "1403/05/10", "08:30"},
                           {12, "1403/05/11", "07:00"}, {12, "1403/05/11", "15:00"}, {12, "1403/05/12", "07:00"}})
        staff::attendance::addMovement(db, state, p, t, s, staff::attendance::Clock);
    state.Program_admin = true;
    auto w = open();
    w->show();
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // window is shown and waited for before the focus check at the end.
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    child<QLineEdit>(w.get(), "E_Az_Tarikh")->setText("1403/05/10");
    child<QLineEdit>(w.get(), "E_Ta_Tarikh")->setText("1403/05/11");
    child<QLineEdit>(w.get(), "E_Code_Person")->setText("12");
    // Matches no row: if the remark box were applied, the list would come out empty.
    child<QLineEdit>(w.get(), "E_Sharh")->setText("no such remark");
    trigger(w.get(), "N_Eslah_Vorod_Khoroj");
    QStringList shown;
    for (const Row& r : w->rows()) shown << r.text("tarikh") + " " + r.text("saat") + " " + r.text("code_noa_in_out");
    // Second is decided by time and the list is ordered by key within a date: 09:00 is shown first
    // because it was inserted first, yet it is the one turned into an exit (2), while 08:00 stays
    // an entry (1).
    EXPECT_EQ(shown, (QStringList{"1403/05/10 09:00 2", "1403/05/10 08:00 1", "1403/05/11 07:00 1", "1403/05/11 15:00 2"}));

    QStringList notices;
    notice::setSink([&](const QString& t) { notices << t; });
    child<QLineEdit>(w.get(), "E_Az_Tarikh")->setText("1403/5");
    // The focus is put elsewhere first; otherwise the from box might hold it already and the last
    // check would prove nothing.
    child<QLineEdit>(w.get(), "E_Code_Person")->setFocus();
    trigger(w.get(), "N_List_Hozor_Va_Ghiab_Roz");
    notice::setSink({});
    // This refusal goes to the notice sink, not to the window's tell.
    EXPECT_EQ(notices, QStringList{QStringLiteral(" تاريخ اشتباه است")});
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(w.get(), "E_Az_Tarikh"));
}

// Search bounds typed in Persian or Arabic-Indic digits find the rows the Latin ones find and
// reach the work lists in Latin digits; a bound that names no day is refused by the list with
// the keyboard back in the from box.
TEST_P(AttendanceWindowTest, SearchBoundsInAnyDigitsFindTheSameRows) {
    for (auto [p, t, s] : {std::tuple{12, "1403/05/09", "08:00"}, {12, "1403/05/10", "08:00"}, {13, "1403/05/10", "09:00"},
                           {12, "1403/05/11", "08:00"}})
        staff::attendance::addMovement(db, state, p, t, s, staff::attendance::Clock);
    auto w = open();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QVariantMap seen;
    // Keeps the map passed as the second argument. Returning false tells the window that its list
    // need not be read again.
    modules::setHook("N241", [&](AppState&, const QVariantList& args) {
        seen = args.value(1).toMap();
        return QVariant(false);
    });
    // All pairs name the same two days. The one with dashes in the first box and dots in the
    // second shows that the boxes need not use the same separator.
    const struct {
        const char* from;
        const char* to;
    } bounds[] = {
        {"1403/05/10", "1403/05/11"}, {"۱۴۰۳/۰۵/۱۰", "۱۴۰۳/۰۵/۱۱"}, {"١٤٠٣/٠٥/١٠", "١٤٠٣/٠٥/١١"}, {"۱۴۰۳-۰۵-۱۰", "۱۴۰۳.۰۵.۱۱"},
        {"1403/5/10", "۱۴۰۳/۵/۱۱"},   // typed short: the same days
    };
    for (const auto& b : bounds) {
        child<QLineEdit>(w.get(), "E_Az_Tarikh")->setText(QString::fromUtf8(b.from));
        child<QLineEdit>(w.get(), "E_Ta_Tarikh")->setText(QString::fromUtf8(b.to));
        QTest::mouseClick(child<QPushButton>(w.get(), "BB_Report"), Qt::LeftButton);
        QStringList shown;
        for (const Row& r : w->rows()) shown << r.text("tarikh") + " " + r.text("saat");
        // The 1403/05/09 row falls outside the range, and both people appear because the person
        // box is empty.
        EXPECT_EQ(shown, (QStringList{"1403/05/10 08:00", "1403/05/10 09:00", "1403/05/11 08:00"})) << b.from;
        trigger(w.get(), "N241");
        // The bounds reach the command in one form whatever was typed: the short Persian-digit
        // pair also arrives with the month as 05. Text in any other form would not compare
        // correctly with the stored dates.
        EXPECT_EQ(seen.value(staff::attendance::hooks::From).toString(), "1403/05/10") << b.from;
        EXPECT_EQ(seen.value(staff::attendance::hooks::To).toString(), "1403/05/11") << b.from;
    }
    // One bound alone is that day.
    child<QLineEdit>(w.get(), "E_Az_Tarikh")->setText(QString::fromUtf8("۱۴۰۳/۰۵/۰۹"));
    child<QLineEdit>(w.get(), "E_Ta_Tarikh")->clear();
    QTest::mouseClick(child<QPushButton>(w.get(), "BB_Report"), Qt::LeftButton);
    // The rows of the two later days are absent, so a lone from bound does not leave the range
    // open at its end.
    ASSERT_EQ(w->rows().size(), 1u);
    EXPECT_EQ(w->rows()[0].text("tarikh"), "1403/05/09");
    // None of the searches and commands so far drew a message, so no way of writing the bounds was
    // refused.
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();

    QStringList notices;
    notice::setSink([&](const QString& t) { notices << t; });
    // Year and month only: reading Persian digits does not make up for the missing day.
    child<QLineEdit>(w.get(), "E_Az_Tarikh")->setText(QString::fromUtf8("۱۴۰۳/۵"));
    child<QLineEdit>(w.get(), "E_Code_Person")->setFocus();
    trigger(w.get(), "N_List_Hozor_Va_Ghiab_Roz");
    notice::setSink({});
    EXPECT_EQ(notices, QStringList{QStringLiteral(" تاريخ اشتباه است")});
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(w.get(), "E_Az_Tarikh"));
}

TEST_P(AttendanceWindowTest, SearchExportPrintAndTheWorkListCommands) {
    for (auto [p, t, s] : {std::tuple{12, "1403/05/09", "08:00"}, {12, "1403/05/11", "08:00"}, {13, "1403/05/11", "09:00"}})
        staff::attendance::addMovement(db, state, p, t, s, staff::attendance::Clock);
    auto w = open();
    EXPECT_TRUE(w->rows().empty());   // nothing on the working date
    child<QLineEdit>(w.get(), "E_Ta_Tarikh")->setText("1403/05/11");
    child<QLineEdit>(w.get(), "E_Code_Person")->setText("12");
    QTest::mouseClick(child<QPushButton>(w.get(), "BB_Report"), Qt::LeftButton);
    // Only the to box is filled, which means that single day. Person 12's row of 1403/05/09 drops
    // out by date and person 13's by person, leaving one.
    ASSERT_EQ(w->rows().size(), 1u);
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" تعداد رکورد  1"));

    // Must exist before the print and export commands run, since their previews and folders are
    // collected in its lists.
    test::RecordingReportHost host;
    QTest::mouseClick(child<QPushButton>(w.get(), "BB_Print_Vaght"), Qt::LeftButton);
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews[0].html.contains(QStringLiteral("گزارش ورود و خروج")));
    EXPECT_TRUE(host.previews[0].html.contains("Karimi"));
    trigger(w.get(), "N4");
    ASSERT_EQ(host.folders.size(), 1);
    // The folder is named after the Gregorian day of the fixed clock, not after the working date,
    // and lies under Program_Path.
    EXPECT_TRUE(host.folders[0].startsWith(QDir(home->path()).filePath("Export/In_Out_Person/20240731")));
    EXPECT_EQ(QDir(host.folders[0]).entryList({"_In_Out_Person_*.xlsx"}).size(), 1);

    // A list command gets what the window shows; true makes it read its list again.
    QVariantMap seen;
    // Adds a second row for person 12 before returning true, so only a fresh read can bring the
    // window's list from one row to two.
    modules::setHook("N241", [&](AppState& s, const QVariantList& args) {
        seen = args.value(1).toMap();
        staff::attendance::addMovement(*s.db, s, 12, "1403/05/11", "23:59", staff::attendance::Hand, staff::attendance::Exit);
        return QVariant(true);
    });
    child<QCheckBox>(w.get(), "ChB_Mohasebe_Ezafeh_Kasr_Kar")->setChecked(true);
    trigger(w.get(), "N241");
    // RowPerson comes from the current row of the list, while SearchPerson below comes from the
    // search box; both happen to be 12 here.
    EXPECT_EQ(seen.value(staff::attendance::hooks::RowPerson).toLongLong(), 12);
    EXPECT_EQ(seen.value(staff::attendance::hooks::RowTarikh).toString(), "1403/05/11");
    EXPECT_EQ(seen.value(staff::attendance::hooks::To).toString(), "1403/05/11");
    EXPECT_EQ(seen.value(staff::attendance::hooks::SearchPerson).toLongLong(), 12);
    EXPECT_TRUE(seen.value(staff::attendance::hooks::WithOvertime).toBool());
    EXPECT_EQ(w->rows().size(), 2u);
    // A person code typed with letters stops the command instead of reaching it as 0.
    seen.clear();
    messages.clear();
    child<QLineEdit>(w.get(), "E_Code_Person")->setText("12a");
    trigger(w.get(), "N241");
    // The map was cleared above because it still held the previous call's values; staying empty
    // now proves the hook was not reached.
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(messages.size(), 1);
    child<QLineEdit>(w.get(), "E_Code_Person")->setText("12");
    messages.clear();
    // A command no desk answers says so.
    modules::setHook("N3", {});
    // Setting an empty function removed the hook, so the trigger finds nothing to call and the
    // message names the command.
    trigger(w.get(), "N3");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("N3"));

    // Without the report right: neither search nor export.
    state.rights["ab_report_in_out"] = 0;
    trigger(w.get(), "N_Search");
    trigger(w.get(), "N4");
    // mid(1) passes over the N3 message, which is still in the list. The two refusals differ in
    // their blanks, so the order also shows that search answered first and export second.
    EXPECT_EQ(messages.mid(1), (QStringList{QStringLiteral("   عدم مجوز   "), QStringLiteral(" عدم مجوز ")}));
    // The one folder is from the export made while the right was still there.
    EXPECT_EQ(host.folders.size(), 1);
}

}  // namespace
