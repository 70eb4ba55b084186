/*
 * Drives the document list tab and the device loan window through clicks, keys and typed text,
 * then compares the grids, the messages and the tables. Questions and messages go through the
 * global settingswindow::prompts(), which SetUp replaces with functions that record into asked and
 * told and reply with answer, so no dialog waits for a user. Where a loan is added, the patient
 * picker is replaced too: a registered TF_Bimaran window puts a patient code into the state and
 * returns no widget. Both replacements are global and have to be undone after use.
 */
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "core/settings_ui/Prompts.h"
#include "core/text/NumberInput.h"
#include "warehouse/device_loans/DeviceLoans.h"
#include "warehouse/device_loans/DeviceService.h"
#include "warehouse/device_loans_ui/TF_Foto_Terapi.h"
#include "core/display/DateBox.h"
#include "warehouse/doc_search_ui/DocumentListTab.h"
#include "warehouse/tests/DoclistFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::warehouse;

namespace {

class DoclistWindowsTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        test::ensureNeighbourTables(db);
        state.db = &db;
        state.Program_Tarikh = "1400/07/10";
        saved = settingswindow::prompts();
        settingswindow::prompts() = {[this](QWidget*, const QString& q) { asked << q; return answer; },
                                     [this](QWidget*, const QString& t) { told << t; }};
    }
    void TearDown() override {
        // The recording functions hold a pointer to this fixture, so the saved prompts must be
        // back before it is destroyed.
        settingswindow::prompts() = saved;
        test::DbTest::TearDown();
    }
    settingswindow::Prompts saved;
    // Questions and messages in the order they came; a test clears told before a step whose
    // messages it wants to see alone.
    QStringList asked, told;
    // Every question is answered yes unless a test changes this.
    bool answer = true;
};

TEST_P(DoclistWindowsTest, ListTitlesSortAscendingThenDescendingAndAnotherTitleStartsAscending) {
    test::addDocument(db, {1, 1, 1, "1400/01/02", "b", 0, "0", "", "30"});
    test::addDocument(db, {2, 1, 2, "1400/01/01", "c", 0, "0", "", "100"});
    test::addDocument(db, {3, 1, 3, "1400/01/03", "a", 0, "0", "", "5"});
    DocumentListTab tab(db, state, 1);
    QTableWidget* g = tab.DBG_Anbar_Hdr;
    auto column = [&](int c) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << g->item(r, c)->text();
        return out;
    };
    EXPECT_EQ(column(0), (QStringList{"2", "1", "3"}));   // by date first
    const int kol = 9, sharh = 5;
    // The header's signal is emitted directly, in place of a mouse click. Sorted as text, the
    // amounts would run 100, 30, 5 and give 2, 1, 3; sorted as amounts they give 3, 1, 2.
    emit g->horizontalHeader()->sectionClicked(kol);
    EXPECT_EQ(column(0), (QStringList{"3", "1", "2"}));   // 5, 30, 100: by amount, not as text
    EXPECT_TRUE(g->horizontalHeaderItem(kol)->font().bold());
    emit g->horizontalHeader()->sectionClicked(kol);
    EXPECT_EQ(column(0), (QStringList{"2", "1", "3"}));
    emit g->horizontalHeader()->sectionClicked(sharh);
    EXPECT_EQ(column(0), (QStringList{"3", "1", "2"}));   // a, b, c
    // Ascending by amount and ascending by sharh give the same order here, so the bold title is
    // what shows which column the list is sorted by.
    EXPECT_FALSE(g->horizontalHeaderItem(kol)->font().bold());
    EXPECT_TRUE(g->horizontalHeaderItem(sharh)->font().bold());
    EXPECT_EQ(g->horizontalHeader()->cursor().shape(), Qt::PointingHandCursor);

    // Enter in the number box searches at once; a number with letters is told, not run.
    tab.E_Num_Anbar_Hdr->setText(" 3 ");
    // The spaces around the 3 must not spoil the search.
    QTest::keyClick(tab.E_Num_Anbar_Hdr, Qt::Key_Return);
    EXPECT_EQ(column(0), QStringList{"3"});
    tab.E_Num_Anbar_Hdr->setText("3x");
    QTest::keyClick(tab.E_Num_Anbar_Hdr, Qt::Key_Return);
    EXPECT_EQ(told.size(), 1);
    // The refused search leaves the previous result in the list.
    EXPECT_EQ(column(0), QStringList{"3"});
    // Cancelling empties the box as well as listing all three documents again, so no old number
    // remains for the next search.
    tab.BB_Cancel_Search->click();
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_TRUE(tab.E_Num_Anbar_Hdr->text().isEmpty());
}

TEST_P(DoclistWindowsTest, ALoanWindowRefusesBeforeAskingAndWarnsForADeviceDueForService) {
    db.execute("insert into dastgah (code_dastgah, name_dastgah, tarikh_service, time_service)"
               " values (1, 'SN-1', '1400/06/01', 100)");
    // 101 used since the service date against an interval of 100, so the device is just past due.
    db.execute("insert into foto_terapi (code_bimar, tarikh, tarikh_bargasht, use_time, code_dastgah)"
               " values (44, '1400/06/02', '1400/06/05', 101, 1)");
    db.execute("insert into bimaran (code_bimar, name, famil) values (44, 'Sara', 'Ahmadi')");
    // The patient picker (the registry's window, opened as the menu opens it) hands back 44.
    modules::addWindow("TF_Bimaran", [](AppState& s, QWidget*) -> QWidget* {
        // The choice travels through the state, not through the return value, so the picker can
        // return null.
        s.Code_Bimar_Entekhabi = 44;
        return nullptr;
    });
    TF_Foto_Terapi w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    // The key press below is meant for an active window; if it does not become active, the test
    // stops here instead of failing later for an unclear reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F5);   // "اضافه"
    // Without the right the user is told at once: no question comes first, and the window stays in
    // Browse.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(told, QStringList{loanNoRightText()});
    EXPECT_EQ(w.mode(), TF_Foto_Terapi::Mode::Browse);

    // The right is granted while the window is open, so addLoan has to look it up at the moment of
    // adding.
    state.rights.insert("ab_insert_darman", 1);
    told.clear();
    w.addLoan();
    EXPECT_EQ(asked, QStringList{QStringLiteral("  آيا مورد جديد اضافه شود ؟ ")});
    ASSERT_EQ(w.mode(), TF_Foto_Terapi::Mode::Insert);
    // A new loan starts with the working date and the picked patient, whose name is read from
    // bimaran by code 44.
    EXPECT_EQ(w.E_Tarikh->text(), "1400/07/10");
    EXPECT_EQ(w.L_Name_Bimar->text(), "Sara Ahmadi");
    w.E_Code_Dastgah->setText("1");
    // The focus event is sent by hand, so the check of the device runs without moving the real
    // focus.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w.CB_Name_Dastgah, &leave);   // leaving the device name checks the device
    // The warning does not block: the loan for this same device is saved further down.
    EXPECT_EQ(told, QStringList{serviceWarningText()});
    w.E_Use_Time->setText("2x");
    w.saveLoan();
    // The one row is the loan inserted at the start of the test.
    EXPECT_EQ(db.scalar("select count(*) from foto_terapi").toInt(), 1);   // refused, not stored as 0
    // The refused save keeps the window in Insert with its other fields, so correcting the hours
    // and saving again is enough.
    w.E_Use_Time->setText("7");
    w.saveLoan();
    // Only the last message is compared, because told still holds the service warning and what
    // followed it.
    EXPECT_EQ(told.last(), loanSavedText());
    EXPECT_EQ(db.scalar("select count(*) from foto_terapi where use_time = 7 and code_bimar = 44 and tarikh = '1400/07/10'").toInt(), 1);

    // A search that is not a number is a message.
    told.clear();
    w.E_Search_Dastgah->setText("abc");
    QTest::keyClick(w.E_Search_Dastgah, Qt::Key_Return);
    EXPECT_EQ(told.size(), 1);
    // The device table without AB_Tanzimat.
    told.clear();
    w.tabs->setCurrentIndex(2);
    w.DBG_Dastgah->setCurrentCell(0, 1);
    QTest::keyClick(w.DBG_Dastgah, Qt::Key_Return);
    EXPECT_EQ(told, QStringList{deviceNoRightText()});
    // The window registry outlives this test, so the picker is replaced with an empty entry.
    modules::addWindow("TF_Bimaran", {});
}

// A device used past its service interval has a negative remaining time; its row still saves
// (a new service date) with the remaining time as it stands, while the interval refuses a minus.
TEST_P(DoclistWindowsTest, ADeviceUsedPastItsIntervalSavesWithItsNegativeRemainingTime) {
    state.rights.insert("ab_tanzimat", 1);
    db.execute("insert into dastgah (code_dastgah, name_dastgah, tarikh_service, time_service)"
               " values (1, 'SN-1', '1400/06/01', 100)");
    db.execute("insert into foto_terapi (code_bimar, tarikh, tarikh_bargasht, use_time, code_dastgah)"
               " values (44, '1400/06/02', '1400/06/05', 130, 1)");
    // Works out the remaining time before the window reads it: 100 − 130 = −30.
    Mohasebe_Time_Mandeh(db);
    ASSERT_EQ(db.scalar("select time_mandeh from dastgah where code_dastgah = 1").toLongLong(), -30);
    TF_Foto_Terapi w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.tabs->setCurrentIndex(2);
    QTableWidget* g = w.DBG_Dastgah;
    ASSERT_EQ(g->item(0, 4)->text(), "-30");
    // Plays one edit in the device table: make the cell current, type, press Enter to save the
    // row. Column 2 is the service date, 3 the interval and 4 the remaining time. told is cleared
    // first, so it holds only this row's messages.
    auto saveRow = [&](int column, const QString& typed) {
        told.clear();
        g->setCurrentCell(0, column);
        g->item(0, column)->setText(typed);
        QTest::keyClick(g, Qt::Key_Return);
    };
    saveRow(2, "1400/07/01");
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    const Row d = db.first("select tarikh_service, time_service, time_mandeh from dastgah where code_dastgah = 1");
    EXPECT_EQ(d.text("tarikh_service"), "1400/07/01");
    // Saving a service date does not work the remaining time out again. After 1400/07/01 the loan
    // of 1400/06/02 would no longer count and the result would be 100, not −30.
    EXPECT_EQ(d.integer("time_mandeh"), -30);
    // A remaining time typed in Persian digits with its sign is read with it.
    saveRow(4, QStringLiteral("-۱۲"));
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    EXPECT_EQ(db.scalar("select time_mandeh from dastgah where code_dastgah = 1").toLongLong(), -12);
    // The interval itself is no minus figure.
    saveRow(3, "-5");
    // The message names the refused field by its title.
    EXPECT_EQ(told, QStringList{text::notANumberText(QStringLiteral("زمان سرويس"))});
    // The refused row leaves the stored interval at 100.
    EXPECT_EQ(db.scalar("select time_service from dastgah where code_dastgah = 1").toLongLong(), 100);
}

// A loan's two dates, its device code and its hours typed in Latin, Persian or Arabic-Indic
// digits store one loan: the dates as the days they name, never as typed.
TEST_P(DoclistWindowsTest, ALoanTypedInAnyDigitsIsStoredAlike) {
    db.execute("insert into dastgah (code_dastgah, name_dastgah, tarikh_service, time_service)"
               " values (3, 'SN-3', '1400/06/01', 1000)");
    db.execute("insert into bimaran (code_bimar, name, famil) values (44, 'Sara', 'Ahmadi')");
    modules::addWindow("TF_Bimaran", [](AppState& s, QWidget*) -> QWidget* {
        s.Code_Bimar_Entekhabi = 44;
        return nullptr;
    });
    state.rights.insert("ab_insert_darman", 1);
    struct Typed {
        QString device, hours, from, back;
    };
    // The second row leaves out the leading zeros of month and day in its return date, the third
    // leaves out the separators; both must still be stored as 1400/07/05.
    const Typed rows[] = {
        {"3", "12", "1400/07/01", "1400/07/05"},
        {QStringLiteral("۳"), QStringLiteral("۱۲"), QStringLiteral("۱۴۰۰/۰۷/۰۱"), QStringLiteral("۱۴۰۰/۷/۵")},
        {QStringLiteral("٣"), QStringLiteral("١٢"), QStringLiteral("١٤٠٠/٠٧/٠١"), QStringLiteral("١٤٠٠٠٧٠٥")},
    };
    for (const Typed& r : rows) {
        // The table is emptied for each round, so that the unordered select below can find only
        // the loan just saved.
        db.execute("delete from foto_terapi");
        TF_Foto_Terapi w(state);
        w.addLoan();
        ASSERT_EQ(w.mode(), TF_Foto_Terapi::Mode::Insert) << r.from.toStdString();
        w.E_Code_Dastgah->setText(r.device);
        w.E_Use_Time->setText(r.hours);
        // Replaces the working date that addLoan put into the box.
        w.E_Tarikh->setText(r.from);
        w.E_Tarikh_Bargasht->setText(r.back);   // still as typed: the save reads the day it names
        told.clear();
        w.saveLoan();
        // value(size − 1) gives an empty string when no message came, where last() must not be
        // called on an empty list.
        EXPECT_EQ(told.value(told.size() - 1), loanSavedText()) << r.from.toStdString();
        const Row loan = db.first("select code_dastgah, use_time, tarikh, tarikh_bargasht from foto_terapi");
        EXPECT_EQ(loan.integer("code_dastgah"), 3) << r.from.toStdString();
        EXPECT_EQ(loan.integer("use_time"), 12) << r.from.toStdString();
        EXPECT_EQ(loan.text("tarikh"), "1400/07/01") << r.from.toStdString();
        EXPECT_EQ(loan.text("tarikh_bargasht"), "1400/07/05") << r.from.toStdString();
    }
    // Hours that are no whole number are refused, never cut into another number.
    for (const QString& typed : {QStringLiteral("1.5"), QStringLiteral("-1"), QStringLiteral("1000000000000000")}) {
        // Cutting at the point would turn 1.5 into 1, and the 16-digit figure does not fit in 32
        // bits; each has to be refused as a whole, leaving no row.
        db.execute("delete from foto_terapi");
        TF_Foto_Terapi w(state);
        w.addLoan();
        w.E_Code_Dastgah->setText("3");
        w.E_Use_Time->setText(typed);
        told.clear();
        w.saveLoan();
        EXPECT_NE(told.value(told.size() - 1), loanSavedText()) << typed.toStdString();
        EXPECT_EQ(db.scalar("select count(*) from foto_terapi").toInt(), 0) << typed.toStdString();
    }
    modules::addWindow("TF_Bimaran", {});
}

// The document list's date bounds typed in Persian or Arabic-Indic digits find the rows Latin
// ones find, whether the boxes were left or not.
TEST_P(DoclistWindowsTest, PersianDateBoundsFindTheSameDocuments) {
    // Documents 1 and 2 lie in the first month; document 3 is past the upper bound and must stay
    // out of each result.
    test::addDocument(db, {1, 1, 1, "1400/01/02", "b", 0, "0", "", "30"});
    test::addDocument(db, {2, 1, 2, "1400/01/05", "c", 0, "0", "", "100"});
    test::addDocument(db, {3, 1, 3, "1400/02/03", "a", 0, "0", "", "5"});
    DocumentListTab tab(db, state, 1);
    const std::pair<QString, QString> bounds[] = {
        {"1400/01/01", "1400/01/31"},
        {QStringLiteral("۱۴۰۰/۰۱/۰۱"), QStringLiteral("۱۴۰۰/۰۱/۳۱")},
        {QStringLiteral("١٤٠٠/١/١"), QStringLiteral("١٤٠٠٠١٣١")},
    };
    for (const auto& [from, to] : bounds) {
        // The boxes are filled without any change of focus, so the search itself has to turn the
        // typed digits into a date. The last pair also mixes a date without leading zeros with one
        // without separators.
        tab.E_Az_Tarikh->setText(from);
        tab.E_Ta_Tarikh->setText(to);
        tab.BB_Search->click();
        QStringList codes;
        for (int r = 0; r < tab.DBG_Anbar_Hdr->rowCount(); ++r) codes << tab.DBG_Anbar_Hdr->item(r, 0)->text();
        EXPECT_EQ(codes, (QStringList{"1", "2"})) << from.toStdString();
    }
}

// Inside a search, a save, an add and a delete read the search's loans again (not the first
// loans of the table), on the loan worked on, the new loan current, a deleted one's place
// taken by the next.
TEST_P(DoclistWindowsTest, LoanWritesKeepTheSearchedListAndTheLoan) {
    for (const char* r : {"ab_insert_darman", "ab_edit_darman", "ab_delete_darman"}) state.rights.insert(r, 1);
    // The interval is far above the hours used, so no service warning comes in between.
    db.execute("insert into dastgah (code_dastgah, name_dastgah, tarikh_service, time_service)"
               " values (1, 'SN-1', '1400/06/01', 100000)");
    db.execute("insert into bimaran (code_bimar, name, famil) values (44, 'Sara', 'Ahmadi'), (45, 'Reza', 'Amini')");
    // The rows get the ids 1 to 4 in this order. Loan 1 belongs to the other patient and must not
    // reappear in the list after a write; none has a return date, so all are still out.
    const std::pair<int, const char*> loans[] = {{45, "1400/07/01"}, {44, "1400/07/02"}, {44, "1400/07/03"}, {44, "1400/07/04"}};
    for (const auto& [patient, day] : loans)
        db.execute("insert into foto_terapi (code_bimar, tarikh, use_time, code_dastgah) values (?, ?, 1, 1)",
                   {patient, QString::fromLatin1(day)});
    modules::addWindow("TF_Bimaran", [](AppState& s, QWidget*) -> QWidget* {
        s.Code_Bimar_Entekhabi = 44;
        return nullptr;
    });
    TF_Foto_Terapi w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto listed = [&] {
        QStringList out;
        for (int r = 0; r < w.DBG_Foto_Terapi->rowCount(); ++r) out << w.DBG_Foto_Terapi->item(r, 0)->text();
        return out;
    };
    auto current = [&] { return w.DBG_Foto_Terapi->item(w.DBG_Foto_Terapi->currentRow(), 0)->text(); };
    w.E_Search_Bimar->setText("44");
    QTest::keyClick(w.E_Search_Bimar, Qt::Key_Return);
    // The newest loan comes first.
    ASSERT_EQ(listed(), (QStringList{"4", "3", "2"}));
    // Row 1 is loan 3, neither the first nor the last, so a jump back to the top after the save
    // would show.
    w.DBG_Foto_Terapi->setCurrentCell(1, 0);

    w.editLoan();
    w.E_Sharh->setText("checked");
    w.saveLoan();
    EXPECT_EQ(listed(), (QStringList{"4", "3", "2"})) << "save";
    EXPECT_EQ(current(), "3") << "save";
    // The grid's row and the window's own loan must agree, otherwise the next edit or delete would
    // act on a different loan from the one highlighted.
    EXPECT_EQ(w.currentLoan().id, 3);

    // The picker hands back patient 44 again, so the new loan belongs to the search and has to
    // appear in its list.
    w.addLoan();
    ASSERT_EQ(w.mode(), TF_Foto_Terapi::Mode::Insert);
    w.E_Code_Dastgah->setText("1");
    w.E_Use_Time->setText("5");
    w.saveLoan();
    EXPECT_EQ(listed(), (QStringList{"5", "4", "3", "2"})) << "add";
    EXPECT_EQ(current(), "5") << "add: the new loan";

    // Row 2 of 5, 4, 3, 2 is loan 3. Once it is gone, loan 2 moves up into row 2 and becomes the
    // current one.
    w.DBG_Foto_Terapi->setCurrentCell(2, 0);
    w.deleteLoan();
    EXPECT_EQ(listed(), (QStringList{"5", "4", "2"})) << "delete";
    EXPECT_EQ(current(), "2") << "delete: the row that took the loan's place";
    EXPECT_EQ(w.currentLoan().id, 2);
    modules::addWindow("TF_Bimaran", {});
}

CLINIC_ON_ENGINES(DoclistWindowsTest);

}  // namespace
