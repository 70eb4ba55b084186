#include "AdmissionFixture.h"
#include "core/testing/SmallScreen.h"
#include "reception/admission/AdmissionMessages.h"
#include "core/db/RowVersion.h"
#include "core/text/Digits.h"
#include "core/module/NamedWindows.h"
#include "reception/admission/AppointmentHandOver.h"
#include "reception/admission/DeskPickers.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/desk_ops/ToothMarks.h"
#include "core/tests/RecordingReportHost.h"
#include "core/time/Clock.h"
#include "core/display/NumberDirection.h"
#include "core/display/ScreenFit.h"
#include <QHeaderView>
#include <QScopeGuard>
#include <QAction>
#include <QApplication>
#include "reception/admission_ui/VisitListModel.h"
#include "reception/search/FilterHandOver.h"
#include "reception/visit/VisitStore.h"
#include "reception/search/SearchConditions.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

namespace {

class AdmissionWindowTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        saved = pickers();
        pickers().service = [](AppState& s, QWidget*) {
            s.Code_Darman_Entekhabi = 7;
            s.Code_Bimeh_Entekhabi = 2;
            s.reception.Code_Bakhsh_Entekhabi = 1;
            s.Code_Pezeshk_Entekhabi = 5;
        };
    }
    void TearDown() override {
        pickers() = saved;
        AdmissionTest::TearDown();
    }
    DeskPickers saved;
};
CLINIC_ON_ENGINES(AdmissionWindowTest);

// A receptionist types a patient code, gets the service from the picker, leaves the count
// (the line is priced), saves, and sees the line in the day's list.
TEST_P(AdmissionWindowTest, TypedLineIsPricedSavedAndListed) {
    state.rights.insert("ab_show_list_paziresh", 1);
    TF_Paziresh w(state);
    QStringList told;
    w.ask = [](const QString& q) { return q != msg::AskReceipt; };   // no printing here
    w.tell = [&](const QString& t) { told << t; };
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    code->setText("100");
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    auto* tedad = w.findChild<QLineEdit*>("DBE_tedad_darman");
    tedad->setFocus();
    tedad->setText("2");
    w.findChild<QLineEdit*>("DBE_sharh_darman")->setFocus();   // leaving the count prices the line
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_r_azad")->text(), "24690");
    w.Save_Morajeh();
    EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Browse) << told.join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_bimar=100 AND tedad_darman=2"), 1) << told.join("|").toStdString() << count("SELECT COUNT(*) FROM morajeat");
    EXPECT_EQ(w.findChild<QTableView*>("DBG_morajeat")->model()->rowCount(), 1);

    // Alt+V hands the saved visit to the appointment book.
    int bookOpened = 0;
    w.openAppointmentBook = [&] { ++bookOpened; };
    QTest::keyClick(w.findChild<QTableView*>("DBG_morajeat"), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(bookOpened, 1);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 100);
    EXPECT_EQ(state.Code_Morajeh_Vaght_Dehi, w.currentLine().code());
    EXPECT_GT(state.Code_Morajeh_Vaght_Dehi, 0);

    // The patient box refuses a new line while one is being typed.
    w.Add_Morajeh();
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    told.clear();
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(told.value(0), QStringLiteral("  ابتدا ركورد جاري را ذخيره نمائيد  "));

    // A line not saved yet has no visit code: nothing is handed over.
    told.clear();
    state.Code_Morajeh_Vaght_Dehi = 0;
    w.Vaght_Dehi_Morajeh();
    EXPECT_EQ(told.value(0), unknownVisitForAppointment());
    EXPECT_EQ(bookOpened, 1);
    EXPECT_EQ(state.Code_Morajeh_Vaght_Dehi, 0);
}

// The picker leaves the focus in the count box with its 1 selected, so a typed count replaces
// it; saving with F8 straight away (the count never left, and the window perhaps not active
// again after the picker) still prices the line from the tariff: no line is written free.
TEST_P(AdmissionWindowTest, SavingStraightAfterThePickerPricesTheLine) {
    for (const bool windowActiveAgain : {true, false}) {
        SCOPED_TRACE(windowActiveAgain ? "window active" : "window not active");
        db.exec("DELETE FROM morajeat");
        TF_Paziresh w(state);
        QStringList told;
        w.ask = [](const QString& q) { return q != msg::AskReceipt; };
        w.tell = [&](const QString& t) { told << t; };
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
        code->setText("100");
        QTest::keyClick(code, Qt::Key_Return);
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
        auto* tedad = w.findChild<QLineEdit*>("DBE_tedad_darman");
        ASSERT_TRUE(tedad->hasFocus());
        QTest::keyClicks(tedad, "3");
        EXPECT_EQ(tedad->text(), "3");
        QWidget elsewhere;
        if (!windowActiveAgain) {
            elsewhere.show();
            elsewhere.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
            ASSERT_EQ(w.focusWidget(), tedad);
        }
        w.Save_Morajeh();   // F8 moves no focus
        EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Browse) << told.join('|').toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_bimar=100 AND tedad_darman=3 AND r_azad=37035"), 1)
            << told.join('|').toStdString();
    }
}

// A line started before its patient was typed takes the patient the patient box names, with
// Enter there or at saving; the count box takes digits only (Persian ones too); the card
// amount box holds the line's amount only while it is paid by card, and a new line starts
// with it empty.
TEST_P(AdmissionWindowTest, LineTakesTheHeadersPatientCountTakesDigitsCardAmountFollowsTheLine) {
    TF_Paziresh w(state);
    QStringList told;
    w.ask = [](const QString& q) { return q != msg::AskReceipt; };
    w.tell = [&](const QString& t) { told << t; };
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    auto* tedad = w.findChild<QLineEdit*>("DBE_tedad_darman");
    auto* pos = w.findChild<QLineEdit*>("E_Mablagh_Pos");
    for (const bool withEnter : {true, false}) {
        SCOPED_TRACE(withEnter ? "Enter in the patient box" : "straight to the save");
        db.exec("DELETE FROM morajeat");
        code->clear();
        pos->setText("450000");   // the last patient's card amount
        w.Add_Morajeh();
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
        EXPECT_EQ(pos->text(), "");
        tedad->clear();
        tedad->setFocus();
        for (const QString& key : {QStringLiteral("a"), QString::fromUtf8("۲")}) {
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            QApplication::sendEvent(tedad, &typed);
        }
        EXPECT_EQ(tedad->text(), "2");
        w.findChild<QLineEdit*>("DBE_sharh_darman")->setFocus();
        code->setText("100");
        told.clear();
        if (withEnter) {
            QTest::keyClick(code, Qt::Key_Return);
            EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
            EXPECT_EQ(w.findChild<QLineEdit*>("DBE_code_bimar")->text(), "100");
        }
        // Paid in cash the box stays empty; paid by card it holds the paid amount.
        auto* bes = w.findChild<QLineEdit*>("DBE_r_bes");
        bes->setFocus();
        w.findChild<QLineEdit*>("DBE_sharh_darman")->setFocus();
        EXPECT_EQ(pos->text(), "");
        auto* kind = w.findChild<QComboBox*>("DBLCB_Name_Pay");
        const int card = kind->findData(3);
        ASSERT_GE(card, 0);
        kind->setCurrentIndex(card);
        emit kind->activated(card);
        EXPECT_EQ(pos->text(), "24690");
        w.Save_Morajeh();
        EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Browse) << told.join('|').toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_bimar=100 AND tedad_darman=2 AND code_pay=3"), 1)
            << told.join('|').toStdString();
    }
}

// While the paid amount is typed it shows grouped by threes just below its box, never over the
// digits being typed; leaving the box hides it.
TEST_P(AdmissionWindowTest, ThePaidAmountShowsGroupedBelowItsBoxWhileTyped) {
    TF_Paziresh w(state);
    w.ask = [](const QString& q) { return q != msg::AskReceipt; };
    w.tell = [](const QString&) {};
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
    w.Add_Morajeh();
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    auto* bes = w.findChild<QLineEdit*>("DBE_r_bes");
    auto* grouped = w.findChild<QLineEdit*>("ME_Mablagh");
    ASSERT_TRUE(grouped);
    bes->setFocus();
    bes->clear();
    QTest::keyClicks(bes, "1250000");
    EXPECT_TRUE(grouped->isVisible());
    EXPECT_EQ(grouped->text(), "1,250,000");
    EXPECT_GE(grouped->y(), bes->y() + bes->height()) << "below the box, not over its digits";
    w.findChild<QLineEdit*>("DBE_sharh_darman")->setFocus();
    EXPECT_FALSE(grouped->isVisible());
}

// On a new database the desk shows the doctor and the amounts; a field that a setting hides
// takes its caption with it.
TEST_P(AdmissionWindowTest, NewDatabaseShowsDoctorAndAmountsAndHidesCaptionsOfHiddenFields) {
    TF_Paziresh w(state);
    w.show();
    EXPECT_TRUE(w.findChild<QWidget*>("Panel_Rial")->isVisible());
    EXPECT_TRUE(w.findChild<QLineEdit*>("DBE_code_pezeshk")->isVisible());
    auto* turn = w.findChild<QLineEdit*>("DBE_code_nobat");   // editing turns is off by default
    ASSERT_FALSE(turn->isVisible());
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l->buddy() == turn) {
            EXPECT_FALSE(l->isVisible());
        }
    }
}

}  // namespace

namespace {

// A desk shown and active, answering yes to its questions: focus and key events reach it as
// they reach a receptionist's.
bool showActive(TF_Paziresh& w) {
    w.ask = [](const QString&) { return true; };
    w.tell = [](const QString&) {};
    w.resize(1200, 800);
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// A negative patient code reads "-1", not "1-", as it is typed into the right-to-left desk.
TEST_P(AdmissionWindowTest, ANegativeCodeReadsLeftToRight) {
    display::installNumberDirection(*qApp);
    TF_Paziresh w(state);
    ASSERT_TRUE(showActive(w));
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    code->setFocus();
    QTest::keyClicks(code, "-1");
    EXPECT_EQ(code->layoutDirection(), Qt::LeftToRight);
}

// A patient without a percentage of his own pays the tariff's share: editing a saved line's
// count must not turn the empty percentage shown on the form into a typed 0.
TEST_P(AdmissionWindowTest, AnEmptyPatientPercentStaysEmptyWhenASavedLineIsEdited) {
    db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, code_noa_khedmat, r_azad,"
            " r_bimar, r_bimeh, r_bed) SELECT 70, 'visit', code_bimeh, code_bakhsh, code_noa_khedmat, 12345, 3704,"
            " 8641, 3704 FROM darmanha WHERE code_darman=7");
    DeskContext ctx = desk();
    reception::visit::VisitLine l = line(ctx, 100, 70);
    ASSERT_TRUE(l.isNull("darsad_bimar"));
    ASSERT_TRUE(saveLine(ctx, l, true).saved());

    TF_Paziresh w(state);
    ASSERT_TRUE(showActive(w));
    w.reloadDayList();
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    auto box = [&](const char* name) { return w.findChild<QLineEdit*>(name); };
    EXPECT_EQ(box("DBE_darsad_bimar")->text(), "") << "empty, not 0";
    w.Edit_Morajeh();
    box("DBE_tedad_darman")->setFocus();
    box("DBE_tedad_darman")->setText("2");
    QTest::keyClick(box("DBE_tedad_darman"), Qt::Key_Return);
    EXPECT_EQ(box("DBE_darsad_bimar")->text(), "");
    EXPECT_EQ(box("DBE_r_bimar")->text(), "7408") << "the tariff's patient share, twice";
    EXPECT_EQ(box("DBE_r_bimeh")->text(), "17282");
}

// Cancelling an edit leaves the line as stored, and the form shows it so again.
TEST_P(AdmissionWindowTest, CancellingAnEditShowsTheStoredLineAgain) {
    DeskContext ctx = desk();
    reception::visit::VisitLine l = line(ctx, 100, 7);
    ASSERT_TRUE(saveLine(ctx, l, true).saved());

    TF_Paziresh w(state);
    ASSERT_TRUE(showActive(w));
    w.reloadDayList();
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    auto box = [&](const char* name) { return w.findChild<QLineEdit*>(name); };
    const QString payable = box("DBE_r_bed")->text();
    ASSERT_FALSE(payable.isEmpty());
    w.Edit_Morajeh();
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Edit);
    box("DBE_tedad_darman")->setFocus();
    box("DBE_tedad_darman")->setText("2");
    QTest::keyClick(box("DBE_tedad_darman"), Qt::Key_Return);
    w.Cancel_Morajeh();
    EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
    EXPECT_EQ(box("DBE_tedad_darman")->text(), "1");
    EXPECT_EQ(box("DBE_r_bed")->text(), payable);
    EXPECT_EQ(box("DBE_code_bimar")->text(), "100");
}

// Starting a new line reads the list again, which leaves it without a current row; dropping
// the new line gives the list back the line that was current, and the form shows it.
TEST_P(AdmissionWindowTest, DroppingANewLineGivesTheListItsCurrentLineBack) {
    DeskContext ctx = desk();
    for (const qint64 service : {7, 8}) {
        reception::visit::VisitLine l = line(ctx, 100, service);
        ASSERT_TRUE(saveLine(ctx, l, true).saved());
    }

    TF_Paziresh w(state);
    ASSERT_TRUE(showActive(w));
    w.reloadDayList();
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    auto* service = w.findChild<QLineEdit*>("DBE_code_darman");
    const QString shown = service->text();
    ASSERT_FALSE(shown.isEmpty());

    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    code->setText("100");
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    w.Cancel_Morajeh();
    EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
    ASSERT_TRUE(grid->currentIndex().isValid());
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(service->text(), shown);
    w.Edit_Morajeh();
    EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Edit);
    w.Cancel_Morajeh();
}

// The desk names the patient as soon as a code is in the box, and a deleted line leaves the
// form: nothing of it stays to be mistaken for a live line.
TEST_P(AdmissionWindowTest, NamesThePatientAtOnceAndClearsTheFormAfterADelete) {
    TF_Paziresh w(state);
    w.ask = [](const QString&) { return true; };
    w.tell = [](const QString&) {};
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    auto* picked = w.findChild<QLabel*>("L_Name_Bimar_Entekhabi");
    ASSERT_TRUE(picked);
    code->setText("100");
    EXPECT_EQ(picked->text(), "Ali Rezaei");
    code->setText("999");
    EXPECT_EQ(picked->text(), "");

    DeskContext ctx = desk();
    reception::visit::VisitLine l = line(ctx);
    ASSERT_TRUE(saveLine(ctx, l, true).saved());
    w.reloadDayList();
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    ASSERT_EQ(w.findChild<QLineEdit*>("DBE_r_azad")->text(), "12345");
    w.Del_Morajeh();
    // What the line took stays, as a payment line of its own.
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_morajeh=?", {l.code()}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE r_bed=0 AND r_bes=12345"), 1);
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_r_azad")->text(), "");
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_code_bimar")->text(), "");
    EXPECT_EQ(code->text(), "");
    EXPECT_EQ(picked->text(), "");
}

// The day's list reads only what it shows and acts on: a chosen line fills the form from the
// line as stored (fields the list does not read, a change made since the list was read), and
// the list still remembers the version the user saw, so a line changed elsewhere is not deleted.
TEST_P(AdmissionWindowTest, ChosenLineShowsTheStoredLineAndAStaleListedLineIsNotDeleted) {
    TF_Paziresh w(state);
    QStringList told;
    w.ask = [](const QString&) { return true; };
    w.tell = [&](const QString& t) { told << t; };
    DeskContext ctx = desk();
    reception::visit::VisitLine l = line(ctx);
    l.set("code_dastyar", 3);
    ASSERT_TRUE(saveLine(ctx, l, true).saved());
    w.reloadDayList();
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_FALSE(dynamic_cast<VisitListModel&>(*grid->model()).rowAt(0).has("code_dastyar"));

    db.exec("UPDATE morajeat SET r_azad=54321, row_version=row_version+1");   // another workstation's save
    grid->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_code_dastyar")->text(), "3");
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_code_pezeshk")->text(), "5");
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_r_azad")->text(), "54321");

    w.Del_Morajeh();
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 1) << "deleted a version the list did not show";
    EXPECT_FALSE(told.isEmpty());
    grid->setCurrentIndex(grid->model()->index(0, 0));
    w.Del_Morajeh();   // the list read again shows the line as it is now
    // Gone, leaving only the payment line that keeps what it took.
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE r_bed<>0"), 0) << told.join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 1);
}

// A change refused because another workstation changed the line first reads the patient's
// lines again, as its message says: the grid and the totals show the line as it is now, not
// the amount that was there when the list was read.
TEST_P(AdmissionWindowTest, ARefusedChangeOfAChangedLineReadsThePatientsLinesAgain) {
    state.rights.insert("ab_esterdad_paziresh_all", 1);
    TF_Paziresh w(state);
    QStringList told;
    w.ask = [](const QString&) { return true; };
    w.tell = [&](const QString& t) { told << t; };
    DeskContext ctx = desk();
    reception::visit::VisitLine l = line(ctx);
    l.set("r_bes", Money::whole(40000).toVariant());
    ASSERT_TRUE(saveLine(ctx, l, true).saved());
    const qint64 code = count("SELECT max(code_morajeh) FROM morajeat");
    w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
    w.Show_Morajeat_Bimar();
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    auto& model = dynamic_cast<VisitListModel&>(*grid->model());
    ASSERT_EQ(model.rowCount(), 1);
    auto* paid = w.findChild<QLabel*>("DBT_s_r_bes");
    EXPECT_EQ(paid->text(), Money::whole(40000).toDisplayText());
    const auto payColumn = model.fields().indexOf("r_bes");
    ASSERT_GE(payColumn, 0);
    auto listedPay = [&] { return Money::fromVariant(model.rowAt(model.rowOfCode(code)).value("r_bes")); };

    // Each refused change: the edit's save, the refund and the delete.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        grid->setCurrentIndex(grid->model()->index(model.rowOfCode(code), 0));
        if (round == 0) {
            w.Edit_Morajeh();
            ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Edit);
            w.findChild<QLineEdit*>("DBE_sharh_darman")->setText("typed here");
        }
        const qint64 now = 10000 * (round + 1);
        db.exec("UPDATE morajeat SET r_bes=?, row_version=row_version+1 WHERE code_morajeh=?", {now, code});
        told.clear();
        if (round == 0) w.Save_Morajeh();
        else if (round == 1) w.Esterdad_Ghabz();
        else w.Del_Morajeh();
        ASSERT_TRUE(told.contains(rowversion::staleMessage())) << told.join('|').toStdString();
        ASSERT_GE(model.rowOfCode(code), 0) << "the patient's lines are listed again";
        EXPECT_EQ(listedPay(), Money::whole(now));
        EXPECT_EQ(paid->text(), Money::whole(now).toDisplayText()) << "the totals follow";
        if (round == 0) w.Cancel_Morajeh();
    }
}

class DeskOpsWindowTest : public AdmissionWindowTest {
protected:
    void TearDown() override {
        reception::deskops::setToothPicker({});
        AdmissionWindowTest::TearDown();
    }
    // A window with a new line being typed for patient 100.
    void startLine(TF_Paziresh& w) {
        ASSERT_TRUE(showActive(w));
        w.ask = [](const QString& q) { return q != msg::AskReceipt; };
        auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
        code->setText("100");
        QTest::keyClick(code, Qt::Key_Return);
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    }
};
CLINIC_ON_ENGINES(DeskOpsWindowTest);

// In the description box the tooth marks' keys put the mirror of their caption in front of
// the text and Ctrl+U appends the picked teeth; the window's own Ctrl+A and Ctrl+Q (the
// receipt prints) act everywhere else and never in the box.
TEST_P(DeskOpsWindowTest, ToothMarksWinInTheDescriptionBoxOnly) {
    test::RecordingReportHost host;   // the receipt prints land here
    TF_Paziresh w(state);
    int panelRuns = 0;
    for (const char* name : {"Print2", "Print3"}) {
        QAction* print = w.findChild<QAction*>(name);
        ASSERT_NE(print, nullptr) << name;
        QObject::connect(print, &QAction::triggered, [&] { ++panelRuns; });
    }
    reception::deskops::setToothPicker([](QWidget*) { return QStringLiteral(" 18 17"); });
    startLine(w);
    auto* sharh = w.findChild<QLineEdit*>("DBE_sharh_darman");
    sharh->setFocus();
    sharh->setText("x");
    const struct { Qt::Key key; QString text; } presses[] = {
        {Qt::Key_Q, QStringLiteral("|___x")},
        {Qt::Key_W, QStringLiteral("___||___x")},
        {Qt::Key_A, QStringLiteral("|¨¨¨¨___||___x")},
        {Qt::Key_S, QStringLiteral("¨¨¨¨||¨¨¨¨___||___x")},
        {Qt::Key_U, QStringLiteral("¨¨¨¨||¨¨¨¨___||___x 18 17")},
    };
    for (const auto& p : presses) {
        QTest::keyClick(sharh, p.key, Qt::ControlModifier);
        EXPECT_EQ(sharh->text(), p.text);
    }
    EXPECT_EQ(panelRuns, 0);

    auto* doctor = w.findChild<QWidget*>("BB_Select_Pezeshk");
    doctor->setFocus();

    QTest::keyClick(doctor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(doctor, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(panelRuns, 2);
    EXPECT_EQ(sharh->text(), presses[4].text);
}

// Outside editing the marks and the picker change nothing; with no picker, nothing either.
TEST_P(DeskOpsWindowTest, MarksActOnlyOnALineBeingTyped) {
    TF_Paziresh w(state);
    ASSERT_TRUE(showActive(w));
    auto* sharh = w.findChild<QLineEdit*>("DBE_sharh_darman");
    sharh->setText("x");
    for (const char* name : {"Q1", "W1", "A1", "S1", "Universal1"}) {
        QAction* a = sharh->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    EXPECT_EQ(sharh->text(), "x");

    TF_Paziresh typing(state);
    startLine(typing);
    auto* box = typing.findChild<QLineEdit*>("DBE_sharh_darman");
    box->setText("x");
    box->findChild<QAction*>("Universal1")->trigger();
    EXPECT_EQ(box->text(), "x");
}

// Alt+Enter anywhere in the window puts the keyboard focus in the patient code box.
TEST_P(DeskOpsWindowTest, AltEnterFocusesThePatientCode) {
    TF_Paziresh w(state);
    ASSERT_TRUE(showActive(w));
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit*>("ME_Code_Bimar"));
}

}  // namespace

namespace {
// Another desk (the image bank's visit label) shows the one visit line a record points to.
TEST_P(AdmissionWindowTest, AnotherDeskShowsOneVisitLineByName) {
    DeskContext ctx = desk();
    reception::visit::VisitLine first = line(ctx);
    ASSERT_TRUE(saveLine(ctx, first, true).saved());
    reception::visit::VisitLine second = line(ctx);
    ASSERT_TRUE(saveLine(ctx, second, true).saved());
    const qint64 wanted = db.scalar("SELECT MIN(code_morajeh) FROM morajeat").toLongLong();
    ASSERT_TRUE(modules::openNamedWindow("TF_Paziresh_Morajeh", state, nullptr, {wanted}));
    TF_Paziresh* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TF_Paziresh*>(top)) w = p;
    ASSERT_NE(w, nullptr);
    auto* grid = w->findChild<QTableView*>("DBG_morajeat");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(dynamic_cast<VisitListModel&>(*grid->model()).rowAt(0).integer("code_morajeh"), wanted);
    w->close();
    QApplication::processEvents();
}
// A service and a doctor added at another desk after this window opened show by name on
// the lines that use them.
TEST_P(AdmissionWindowTest, NamesAddedElsewhereAfterOpeningShow) {
    TF_Paziresh w(state);
    w.ask = [](const QString&) { return true; };
    w.tell = [](const QString&) {};
    service(31, "15000", 2, 1, 22);
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (32,'Dr New',1)");
    DeskContext ctx = desk();
    reception::visit::VisitLine l = line(ctx, 100, 31);
    l.set("code_pezeshk", 32);
    ASSERT_TRUE(saveLine(ctx, l, true).saved());
    w.reloadDayList();
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    struct Case { const char* box; const char* name; };
    for (const Case& c : {Case{"DBLCB_name_darman", "service 31"}, Case{"DBLCB_name_pezeshk", "Dr New"}})
        EXPECT_EQ(w.findChild<QComboBox*>(c.box)->currentText(), QString::fromUtf8(c.name)) << c.box;
}
// A walk-in's line names him in the patient's column (the walk-in column is hidden unless the
// desk takes walk-ins by name).
TEST_P(AdmissionWindowTest, AWalkInIsNamedInThePatientsColumn) {
    TF_Paziresh w(state);
    DeskContext ctx = desk();
    ctx.tag = TagRoutine;
    reception::visit::VisitLine l = line(ctx, 0);
    l.set("bimar_sarpaei", QStringLiteral("مراجعه سرپايي"));
    ASSERT_TRUE(saveLine(ctx, l, true).saved());
    w.reloadDayList();
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    const int c = dynamic_cast<VisitListModel&>(*grid->model()).columnOf("name_bimar");
    EXPECT_EQ(grid->model()->index(0, c).data().toString(), QStringLiteral("مراجعه سرپايي"));
}
}  // namespace

namespace {

// Each of the desk's own rights decides whether its boxes may be typed in: the paid amount,
// the line's doctor code, and the patient code (the patient box and the line's box; the
// desk's right has the last word over the registry's right to edit patients).
TEST_P(AdmissionWindowTest, TheDesksRightsDecideWhichBoxesMayBeTyped) {
    const struct {
        const char* right;
        QStringList boxes;
    } cases[] = {
        {"ab_edit_r_bes", {"DBE_r_bes"}},
        {"ab_edit_code_pezeshk_paziresh", {"DBE_code_pezeshk"}},
        {"ab_edit_code_bimar_paziresh", {"ME_Code_Bimar", "DBE_code_bimar"}},
    };
    state.rights.insert("ab_edit_bimar", 1);
    for (const auto& c : cases) {
        for (const bool granted : {true, false}) {
            if (granted) state.rights.insert(c.right, 1);
            else state.rights.remove(c.right);
            TF_Paziresh w(state);
            for (const QString& box : c.boxes)
                EXPECT_EQ(w.findChild<QLineEdit*>(box)->isReadOnly(), !granted) << c.right << " " << box.toStdString();
            if (!granted) continue;
            // Granted, the box stays open to typing after a line is saved.
            w.ask = [](const QString& q) { return q != msg::AskReceipt; };
            w.tell = [](const QString&) {};
            w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
            w.Add_Morajeh();
            w.Save_Morajeh();
            ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Browse) << c.right;
            for (const QString& box : c.boxes) EXPECT_FALSE(w.findChild<QLineEdit*>(box)->isReadOnly()) << c.right;
        }
        state.rights.insert(c.right, 1);
    }
}

// A minus sign typed into the difference becomes 0 at once, while the box still has the
// keyboard, unless the centre allows negative differences.
TEST_P(AdmissionWindowTest, AMinusInTheDifferenceBecomesZeroAsItIsTyped) {
    state.rights.insert("ab_edit_r_mabeh", 1);
    for (const bool negativeAllowed : {false, true}) {
        SCOPED_TRACE(negativeAllowed ? "negative allowed" : "no negative");
        set("settingc", "negetive_r_mabeh", negativeAllowed ? 1 : 0);
        TF_Paziresh w(state);
        w.ask = [](const QString&) { return false; };
        w.tell = [](const QString&) {};
        ASSERT_TRUE(showActive(w));
        auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
        code->setText("100");
        QTest::keyClick(code, Qt::Key_Return);
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
        auto* mabeh = w.findChild<QLineEdit*>("DBE_r_mabeh");
        ASSERT_FALSE(mabeh->isReadOnly());
        mabeh->setFocus();
        mabeh->selectAll();
        QTest::keyClicks(mabeh, "-5");
        EXPECT_EQ(QApplication::focusWidget(), mabeh);
        EXPECT_EQ(mabeh->text(), negativeAllowed ? QStringLiteral("-5") : QStringLiteral("05"));
        mabeh->selectAll();
        QTest::keyClick(mabeh, Qt::Key_Minus);
        EXPECT_EQ(mabeh->text(), negativeAllowed ? QStringLiteral("-") : QStringLiteral("0"));
        w.Cancel_Morajeh();
    }
}

// Chosen without a doctor or an assistant, a service leaves the line with neither: the ones
// the line held before do not ride along.
TEST_P(AdmissionWindowTest, AServiceChosenWithoutADoctorLeavesTheLineWithoutOne) {
    db.exec("INSERT INTO dastyaran (code_dastyar, name_dastyar, active) VALUES (4,'nurse',1)");
    TF_Paziresh w(state);
    w.ask = [](const QString&) { return false; };
    w.tell = [](const QString&) {};
    ASSERT_TRUE(showActive(w));
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    code->setText("100");
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    ASSERT_EQ(w.currentLine().integer("code_pezeshk"), 5) << "the first pick named the doctor";
    pickers().service = [](AppState& s, QWidget*) {
        s.Code_Darman_Entekhabi = 7;
        s.Code_Bimeh_Entekhabi = 2;
        s.reception.Code_Bakhsh_Entekhabi = 1;
        s.Code_Pezeshk_Entekhabi = 0;
        s.Code_Dastyar_Entekhabi = 0;
    };
    w.findChild<QPushButton*>("BB_Select_Darman")->click();
    EXPECT_EQ(w.currentLine().integer("code_darman"), 7);
    EXPECT_EQ(w.currentLine().integer("code_pezeshk"), 0);
    EXPECT_EQ(w.currentLine().integer("code_dastyar"), 0);
    w.Cancel_Morajeh();
}

// Leaving the count names the amounts of the line: a damage claim's in its own words, any
// other service's as costs and shares.
TEST_P(AdmissionWindowTest, LeavingTheCountNamesTheAmountsByTheKindOfLine) {
    db.exec("UPDATE darmanha SET name_darman=? WHERE code_darman=8", {QStringLiteral(" خسارت ")});
    TF_Paziresh w(state);
    ASSERT_TRUE(showActive(w));
    w.ask = [](const QString&) { return false; };
    const auto caption = [&](const char* name) {
        QWidget* c = w.findChild<QWidget*>(name);
        if (auto* b = qobject_cast<QPushButton*>(c)) return b->text();
        return qobject_cast<QLabel*>(c)->text();
    };
    const struct {
        qint64 service;
        const char *cost, *patient, *insurer;
    } cases[] = {
        {8, "اظهار بيمار:", "مورد تاييد :", "سهم شركت :"},
        {7, "هزينه درمان :", "سهم بيمار :", "سهم بيمه :"},
    };
    for (const auto& c : cases) {
        pickers().service = [&c](AppState& s, QWidget*) {
            s.Code_Darman_Entekhabi = c.service;
            s.Code_Bimeh_Entekhabi = 2;
            s.reception.Code_Bakhsh_Entekhabi = c.service == 8 ? 2 : 1;
            s.Code_Pezeshk_Entekhabi = 5;
        };
        auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
        code->setText("100");
        QTest::keyClick(code, Qt::Key_Return);
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
        QTest::keyClick(w.findChild<QLineEdit*>("DBE_tedad_darman"), Qt::Key_Return);
        EXPECT_EQ(caption("B_List_Darman"), QString::fromUtf8(c.cost)) << c.service;
        EXPECT_EQ(caption("Label_r_bimar"), QString::fromUtf8(c.patient)) << c.service;
        EXPECT_EQ(caption("BB_Bimeh"), QString::fromUtf8(c.insurer)) << c.service;
        w.Cancel_Morajeh();
    }
}

// With the centre's switch on, a patient code typed after the desk has worked on a patient
// shows that patient's balances by doctor before his new line starts; a desk that has not
// had a patient yet, or the switch off, shows nothing.
TEST_P(AdmissionWindowTest, ATypedPatientCodePreviewsHisBalancesByDoctor) {
    test::RecordingReportHost host;
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (6,'Dr B',1)");
    DeskContext ctx = desk();
    for (const qint64 doctor : {5, 6}) {
        reception::visit::VisitLine l = line(ctx);
        l.set("code_pezeshk", doctor);
        l.setMoney("r_bes", Money());
        ASSERT_TRUE(saveLine(ctx, l, true).saved());
    }
    const struct {
        bool on;
        bool deskHadPatient;
        int previews;
    } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
    for (const auto& c : cases) {
        set("settingc", "show_bed_bes_pezeshkan_bimar", c.on ? 1 : 0);
        host.previews.clear();
        TF_Paziresh w(state);
        w.ask = [](const QString&) { return false; };
        w.tell = [](const QString&) {};
        state.Code_Bimar_Entekhabi = 0;
        pickers().patient = [&c](AppState& s, QWidget*) { s.Code_Bimar_Entekhabi = c.deskHadPatient ? 101 : 0; };
        w.findChild<QPushButton*>("BB_Compelete_Search")->click();
        auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
        code->setText("100");
        QTest::keyClick(code, Qt::Key_Return);
        ASSERT_EQ(host.previews.size(), c.previews) << c.on << c.deskHadPatient;
        EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Insert) << "the new line starts all the same";
        if (!c.previews) continue;
        const QString html = host.previews[0].html;
        for (const char* word : {"Dr A", "Dr B", "Ali Rezaei", "12,345"}) EXPECT_TRUE(html.contains(word)) << word;
    }
}

// With the dental chart on, the tooth boxes sit in the quadrants of a cross: the upper jaw
// above the horizontal line, the patient's left on the reading side of the vertical one.
TEST_P(AdmissionWindowTest, ToothBoxesSitInTheQuadrantsOfACross) {
    set("settingb", "show_dental_chart", 1);
    TF_Paziresh w(state);
    w.setLayoutDirection(Qt::RightToLeft);
    ASSERT_TRUE(showActive(w));
    const auto at = [&](const char* name) {
        auto* x = w.findChild<QWidget*>(name);
        EXPECT_TRUE(x && x->isVisible()) << name;
        return x ? x->mapTo(&w, x->rect().center()) : QPoint();
    };
    const QPoint ul = at("DBE_UL"), ur = at("DBE_UR"), ll = at("DBE_LL"), lr = at("DBE_LR");
    const QPoint across = at("Shape1"), down = at("Shape2");
    EXPECT_EQ(ul.y(), ur.y());
    EXPECT_EQ(ll.y(), lr.y());
    EXPECT_TRUE(ul.y() < across.y() && across.y() < ll.y());
    EXPECT_EQ(ul.x(), ll.x());
    EXPECT_EQ(ur.x(), lr.x());
    EXPECT_TRUE(ur.x() < down.x() && down.x() < ul.x()) << "the first quadrant on the right";
}

// The lists of the desk's pop-up print the lines as the desk shows them: the day's list, then
// one patient's lines opened at the desk (not the day the last search or list left).
TEST_P(AdmissionWindowTest, ListsPrintTheLinesTheDeskShows) {
    test::RecordingReportHost host;
    db.exec("UPDATE bimaran SET Active=1 WHERE code_bimar=101");
    DeskContext ctx = desk();
    for (const qint64 patient : {100, 101}) {
        reception::visit::VisitLine l = line(ctx, patient);
        ASSERT_TRUE(saveLine(ctx, l, true).saved());
    }
    TF_Paziresh w(state);
    w.tell = [](const QString&) {};
    ASSERT_TRUE(showActive(w));
    w.reloadDayList();
    const auto listTwo = [&] {
        host.previews.clear();
        w.findChild<QAction*>("Show1")->trigger();
        return host.previews.size() == 1 ? host.previews[0].html : QString();
    };
    QString html = listTwo();
    EXPECT_TRUE(html.contains("Rezaei") && html.contains("Ahmadi")) << "the day's list";
    w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("101");
    w.Show_Morajeat_Bimar();
    html = listTwo();
    EXPECT_TRUE(html.contains("Ahmadi"));
    EXPECT_FALSE(html.contains("Rezaei")) << "only the patient the desk shows";
}

// The receipt templates of the desk's pop-up print saved lines only: with a line being typed
// they ask for the save first.
TEST_P(AdmissionWindowTest, ReceiptTemplatesAskForTheSaveFirstWhileALineIsTyped) {
    test::RecordingReportHost host;
    TF_Paziresh w(state);
    ASSERT_TRUE(showActive(w));
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    code->setText("100");
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    for (const char* item : {"Print2", "Show13"}) {
        host.messages.clear();
        QAction* a = w.findChild<QAction*>(item);
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
        EXPECT_EQ(host.messages, QStringList{msg::SaveBeforePrint}) << item;
    }
    EXPECT_TRUE(host.prints.isEmpty());
    EXPECT_TRUE(host.previews.isEmpty());
}

}  // namespace

// The desk fits a 1366×768 screen: long service and patient names neither widen it past the
// screen (its right column and «جديد (F5)» stay on it) nor squeeze the visit list.
TEST_P(AdmissionWindowTest, FitsASmallScreenWithLongNames) {
    const test::SmallScreen screen;   // the program's type and screen fit
    state.rights.insert("ab_show_list_paziresh", 1);
    const QString longName = QString::fromUtf8("خدمات تشخيصي و درماني بسيار طولاني براي آزمايش اندازه پنجره ").repeated(3);
    db.exec("UPDATE darmanha SET name_darman=?", {longName.left(100)});
    db.exec("UPDATE bimaran SET name=?, famil=? WHERE code_bimar=100", {longName.left(50), longName.left(50)});
    TF_Paziresh w(state);
    // The main window's work area on a 1366×768 screen without a task bar, beside its panels.
    const QSize room = test::SmallScreen::deskArea();
    EXPECT_LE(w.minimumSizeHint().width(), room.width());
    EXPECT_LE(w.minimumSizeHint().height(), room.height());
    w.ask = [](const QString&) { return true; };
    w.tell = [](const QString&) {};
    w.resize(room);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
    QCoreApplication::processEvents();
    EXPECT_LE(w.minimumSizeHint().width(), room.width()) << "the long name is cut, not laid out whole";
    const auto inside = [&](const char* name) {
        const auto* c = w.findChild<QWidget*>(name);
        if (!c) return false;
        return w.rect().contains(QRect(c->mapTo(&w, QPoint(0, 0)), c->size()));
    };
    for (const char* name : {"BB_Add_Bimar", "B_Pardakhti", "DBE_code_bimar", "DBLCB_name_darman", "E_Mablagh_Pos",
                             "L_Name_Bimar_Entekhabi"})
        EXPECT_TRUE(inside(name)) << name;
    const auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    EXPECT_GE(grid->height(), 6 * grid->verticalHeader()->defaultSectionSize()) << "room for more than two rows";
}

// A month's list is read as the user scrolls: the first page at once, the rest as the view
// reaches its end, the whole list in its order; the found count, a title sort and a line
// kept current across a reload still take in every line of the list.
TEST_P(AdmissionWindowTest, AMonthsListIsReadAsTheUserScrolls) {
    const int lines = 3 * VisitListModel::PageSize + 17;
    const char* days[] = {"1403/05/12", "1403/05/03", "1403/05/20"};
    {
        Transaction t(db);
        for (int i = 1; i <= lines; ++i)
            db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_darman, code_pezeshk, tarikh, tedad_darman,"
                    " r_azad, r_bed, r_bes) VALUES (?, 100, 7, 5, ?, 1, ?, ?, 0)",
                    {i, QString::fromLatin1(days[i % 3]), i * 10, i * 10});
        t.commit();
    }
    QList<qint64> inOrder;
    for (const Row& r : db.rows("SELECT code_morajeh FROM morajeat ORDER BY tarikh, code_morajeh")) inOrder << r.integer("code_morajeh");
    TF_Paziresh w(state);
    w.ask = [](const QString&) { return true; };
    w.tell = [](const QString&) {};
    // The visit search of the month: the caption counts every line found.
    w.askSearch = [this] {
        reception::search::SearchCriteria c;
        c.dates = {QStringLiteral("1403/05/01"), QStringLiteral("1403/05/31")};
        reception::search::handOver(db, state, reception::search::buildFilter(c, {}));
        return reception::search::TF_Search_Morajeat::Outcome::Searched;
    };
    state.rights.insert("ab_report_darman", 1);
    w.resize(1200, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.managementSearch();
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" موارد پيدا شده : %1 ركورد   ").arg(lines));
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    auto& model = dynamic_cast<VisitListModel&>(*grid->model());
    EXPECT_LT(model.rowCount(), lines) << "the first page only";
    const auto listed = [&] {
        QList<qint64> out;
        for (int r = 0; r < model.rowCount(); ++r) out << model.rowAt(r).integer("code_morajeh");
        return out;
    };
    EXPECT_EQ(listed(), inOrder.mid(0, model.rowCount()));
    for (int tries = 0; tries < 20 && model.rowCount() < lines; ++tries) {
        grid->scrollToBottom();
        QApplication::processEvents();
    }
    EXPECT_EQ(listed(), inOrder) << "scrolled to the end, every line once, in the list's order";

    // A line saved from the desk lands past the first page (its date is mid-month): the list
    // shown comes back on it, read on as far as it.
    w.reloadDayList();
    w.managementSearch();
    ASSERT_LT(model.rowCount(), lines);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    code->setText("100");
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    w.ask = [](const QString& q) { return q != msg::AskReceipt; };
    w.Save_Morajeh();
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
    const qint64 saved = db.scalar("SELECT MAX(code_morajeh) FROM morajeat").toLongLong();
    EXPECT_GT(db.scalar("SELECT COUNT(*) FROM morajeat WHERE tarikh < '1403/05/10'").toInt(), VisitListModel::PageSize);
    ASSERT_TRUE(grid->currentIndex().isValid());
    EXPECT_EQ(model.rowAt(grid->currentIndex().row()).integer("code_morajeh"), saved);
    EXPECT_EQ(w.currentLine().code(), saved);

    // A title sort orders the whole list, not the rows read so far.
    w.reloadDayList();
    w.managementSearch();
    ASSERT_LT(model.rowCount(), lines);
    const int codeColumn = model.columnOf("code_morajeh");
    emit grid->horizontalHeader()->sectionClicked(codeColumn);
    emit grid->horizontalHeader()->sectionClicked(codeColumn);   // descending
    ASSERT_EQ(model.rowCount(), lines + 1);
    EXPECT_EQ(model.rowAt(0).integer("code_morajeh"), saved);
    EXPECT_EQ(model.rowAt(lines).integer("code_morajeh"), 1);
}

// Keys as a Persian keyboard sends them: key events carrying the characters (QTest's own
// key clicks take Latin letters only).
void typeInto(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

// How a typed line reaches the save: F8 with the focus still in the box, a click on the save
// button, or Enter out of the box and then F8.
enum class SaveRoute { KeyInBox, Button, EnterThenKey };

// The count and the date read the same typed in Latin, Persian or Arabic-Indic digits, by
// every way of saving: the line is stored with the same count, the same day and its month.
TEST_P(AdmissionWindowTest, CountAndDateTypedInAnyDigitsAreStoredAlike) {
    set("setting", "show_tarikh", 1);
    state.rights.insert("ab_show_tarikh_paziresh", 1);
    struct Case { const char* box; const char* typed; const char* check; };
    const Case cases[] = {
        {"DBE_tedad_darman", "3", "tedad_darman=3"},
        {"DBE_tedad_darman", "۳", "tedad_darman=3"},
        {"DBE_tedad_darman", "٣", "tedad_darman=3"},
        {"DBE_tarikh", "1403/05/09", "tarikh='1403/05/09' AND code_mah=5"},
        {"DBE_tarikh", "۱۴۰۳/۰۵/۰۹", "tarikh='1403/05/09' AND code_mah=5"},
        {"DBE_tarikh", "١٤٠٣/٠٥/٠٩", "tarikh='1403/05/09' AND code_mah=5"},
        {"DBE_tarikh", "۱۴۰۳۰۵۰۹", "tarikh='1403/05/09' AND code_mah=5"},
    };
    for (const SaveRoute route : {SaveRoute::KeyInBox, SaveRoute::Button, SaveRoute::EnterThenKey})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.typed + " route " + std::to_string(int(route)));
            db.exec("DELETE FROM morajeat");
            TF_Paziresh w(state);
            QStringList told;
            w.ask = [](const QString& q) { return q != msg::AskReceipt; };
            w.tell = [&](const QString& t) { told << t; };
            w.show();
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
            code->setText("100");
            QTest::keyClick(code, Qt::Key_Return);
            ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
            auto* box = w.findChild<QLineEdit*>(c.box);
            ASSERT_TRUE(box->isVisible());
            box->setFocus();
            box->selectAll();
            typeInto(box, QString::fromUtf8(c.typed));
            if (route == SaveRoute::Button) {
                QTest::mouseClick(w.findChild<QPushButton*>("BB_Save"), Qt::LeftButton);
            } else {
                if (route == SaveRoute::EnterThenKey) QTest::keyClick(box, Qt::Key_Return);
                QTest::keyClick(w.focusWidget(), Qt::Key_F8);
            }
            EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Browse) << told.join('|').toStdString();
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM morajeat WHERE code_bimar=100 AND ") + c.check), 1)
                << told.join('|').toStdString();
        }
}

// A count that is no whole number of services, or a date after the working date, is refused
// with the box's message and the focus back in the box, however the save comes: "1.5" or
// "1/5" (one and a half as Persian users write it) is never read as 15, "-1" as 1, "1,500"
// as 1500 or a huge number cut to one that fits.
TEST_P(AdmissionWindowTest, ACountThatIsNoWholeNumberOrADateAfterTodayIsRefused) {
    set("setting", "show_tarikh", 1);
    state.rights.insert("ab_show_tarikh_paziresh", 1);
    struct Case { const char* box; const char* typed; QString message; };
    const Case cases[] = {
        {"DBE_tedad_darman", "1.5", msg::CountNotWhole},
        {"DBE_tedad_darman", "۱.۵", msg::CountNotWhole},
        {"DBE_tedad_darman", "1/5", msg::CountNotWhole},
        {"DBE_tedad_darman", "۱/۵", msg::CountNotWhole},
        {"DBE_tedad_darman", "1٫5", msg::CountNotWhole},
        {"DBE_tedad_darman", "1,5", msg::CountNotWhole},
        {"DBE_tedad_darman", "1,500", msg::CountNotWhole},
        {"DBE_tedad_darman", "-1", msg::CountNotWhole},
        {"DBE_tedad_darman", "1000000000000000", msg::CountNotWhole},
        {"DBE_tarikh", "1403/05/11", msg::DateAfterToday},
        {"DBE_tarikh", "۱۴۰۳/۰۵/۱۱", msg::DateAfterToday},
    };
    for (const SaveRoute route : {SaveRoute::KeyInBox, SaveRoute::Button, SaveRoute::EnterThenKey})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.typed + " route " + std::to_string(int(route)));
            db.exec("DELETE FROM morajeat");
            TF_Paziresh w(state);
            QStringList told;
            w.ask = [](const QString& q) { return q != msg::AskReceipt; };
            w.tell = [&](const QString& t) { told << t; };
            w.show();
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
            code->setText("100");
            QTest::keyClick(code, Qt::Key_Return);
            ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
            auto* box = w.findChild<QLineEdit*>(c.box);
            box->setFocus();
            box->selectAll();
            typeInto(box, QString::fromUtf8(c.typed));
            if (QString(c.box) == "DBE_tedad_darman") {
                EXPECT_EQ(box->text(), toLatinDigits(QString::fromUtf8(c.typed))) << "typed as it is, nothing dropped";
            }
            if (route == SaveRoute::Button) {
                QTest::mouseClick(w.findChild<QPushButton*>("BB_Save"), Qt::LeftButton);
            } else {
                if (route == SaveRoute::EnterThenKey) {
                    QTest::keyClick(box, Qt::Key_Return);
                    QApplication::processEvents();
                }
                QTest::keyClick(w.focusWidget(), Qt::Key_F8);
            }
            QApplication::processEvents();
            EXPECT_EQ(told.value(0), c.message) << told.join('|').toStdString();
            EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);
            EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
            EXPECT_EQ(w.focusWidget(), box);
        }
}

namespace {

// Another workstation deletes a line while this desk lists the patient's lines: F7, F6 and
// the refund on it, by key, button or menu, say the line is gone and read the list again,
// on the line that followed it (as a refused change of a changed line does).
TEST_P(AdmissionWindowTest, ALineDeletedAtAnotherWorkstationIsSaidGoneAndTheListReadAgain) {
    state.rights.insert("ab_esterdad_paziresh_all", 1);
    auto second = openSecond();
    struct Case {
        const char* what;
        std::function<void(TF_Paziresh&, QTableView*)> act;
    };
    const Case cases[] = {
        {"F7", [](TF_Paziresh&, QTableView* g) { QTest::keyClick(g, Qt::Key_F7); }},
        {"the edit button", [](TF_Paziresh& w, QTableView*) { w.findChild<QPushButton*>("BB_Edit")->click(); }},
        {"F6", [](TF_Paziresh&, QTableView* g) { QTest::keyClick(g, Qt::Key_F6); }},
        {"the delete button", [](TF_Paziresh& w, QTableView*) { w.findChild<QPushButton*>("BB_Del")->click(); }},
        {"the refund", [](TF_Paziresh& w, QTableView*) { w.findChild<QAction*>("N53")->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM morajeat");
        DeskContext ctx = desk();
        for (int i = 0; i < 3; ++i) {
            reception::visit::VisitLine l = line(ctx);
            l.setMoney("r_bes", Money());   // unpaid: deleting it leaves no payment line behind
            ASSERT_TRUE(saveLine(ctx, l, true).saved());
        }
        TF_Paziresh w(state);
        ASSERT_TRUE(showActive(w));
        QStringList told;
        w.tell = [&](const QString& t) { told << t; };
        w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
        w.Show_Morajeat_Bimar();
        auto* grid = w.findChild<QTableView*>("DBG_morajeat");
        auto& model = dynamic_cast<VisitListModel&>(*grid->model());
        ASSERT_EQ(model.rowCount(), 3);
        const qint64 gone = model.rowAt(1).integer("code_morajeh"), after = model.rowAt(2).integer("code_morajeh");
        grid->setCurrentIndex(model.index(1, 0));
        grid->setFocus();
        ASSERT_EQ(w.currentLine().code(), gone);

        DeskContext other(*second, state);   // the other workstation deletes it
        ASSERT_TRUE(deleteLine(other, *reception::visit::load(*second, gone)).deleted);

        told.clear();
        c.act(w, grid);
        EXPECT_EQ(told, QStringList{msg::LineGone});
        EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
        EXPECT_EQ(model.rowCount(), 2) << "the list read again";
        EXPECT_EQ(model.rowOfCode(gone), -1);
        EXPECT_EQ(w.shownList().key(), after) << "on the line that followed it";
        ASSERT_TRUE(grid->currentIndex().isValid());
        EXPECT_EQ(model.rowAt(grid->currentIndex().row()).integer("code_morajeh"), after);
        EXPECT_EQ(w.currentLine().code(), after) << "the form shows it";
    }
}

// F5 reads the list the new line is typed under. With the day's list on: this user's lines of
// the working date and shift in every department (the opening list of a user kept to one
// department shows his department only). With it off: the lines he adds from that F5 on, not
// from the window's opening.
TEST_P(AdmissionWindowTest, F5ListsTheUsersDayOrTheLinesFromThatMoment) {
    state.rights.insert("ab_show_list_paziresh", 1);
    const QDateTime opened(QDate(2024, 8, 1), QTime(9, 0, 0));
    const auto codes = [](QTableView* g) {
        auto& m = dynamic_cast<VisitListModel&>(*g->model());
        m.readAll();
        QList<qint64> out;
        for (int r = 0; r < m.rowCount(); ++r) out << m.rowAt(r).integer("code_morajeh");
        return out;
    };
    const auto savedAt = [this](const QDateTime& at, qint64 darman) {
        Clock::setNow(at);
        DeskContext ctx = desk();
        reception::visit::VisitLine l = line(ctx, 100, darman);
        EXPECT_TRUE(saveLine(ctx, l, true).saved());
        return l.code();
    };
    const auto guard = qScopeGuard([] { Clock::reset(); });

    {
        SCOPED_TRACE("the day's list");
        set("setting", "show_list_on_open_paziresh", 1);
        state.rights.insert("restricted_code_bakhsh", 2);
        const qint64 dept1 = savedAt(opened, 7), dept2 = savedAt(opened, 8);   // services of departments 1 and 2
        TF_Paziresh w(state);
        ASSERT_TRUE(showActive(w));
        auto* grid = w.findChild<QTableView*>("DBG_morajeat");
        EXPECT_EQ(codes(grid), QList<qint64>{dept2}) << "opened on his department";
        w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
        w.Add_Morajeh();
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
        EXPECT_EQ(codes(grid), (QList<qint64>{dept1, dept2})) << "F5: his day and shift, every department";
        w.Cancel_Morajeh();
        state.rights.remove("restricted_code_bakhsh");
        db.exec("DELETE FROM morajeat");
    }
    {
        SCOPED_TRACE("the lines from now on");
        set("setting", "show_list_on_open_paziresh", 0);
        Clock::setNow(opened);
        TF_Paziresh w(state);
        ASSERT_TRUE(showActive(w));
        auto* grid = w.findChild<QTableView*>("DBG_morajeat");
        EXPECT_TRUE(codes(grid).isEmpty());
        const qint64 earlier = savedAt(opened.addSecs(60), 7);   // after the opening, before the F5
        Clock::setNow(opened.addSecs(120));
        w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
        w.Add_Morajeh();
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
        EXPECT_TRUE(codes(grid).isEmpty()) << "nothing added since this F5, not " << earlier;
        w.ask = [](const QString& q) { return q != msg::AskReceipt; };
        w.Save_Morajeh();
        ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
        const qint64 added = db.scalar("SELECT code_morajeh FROM morajeat WHERE code_morajeh<>?", {earlier}).toLongLong();
        EXPECT_EQ(codes(grid), QList<qint64>{added}) << "the line typed under it";
    }
}

}  // namespace
