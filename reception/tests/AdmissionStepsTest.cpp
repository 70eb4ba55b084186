// The admission desk step by step: what follows a save, the basket picked while a line is
// edited, the status line's patient-list texts, the boxes' rules and colours.
#include "AdmissionFixture.h"
#include "core/display/BoxColours.h"
#include "core/module/NamedHooks.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/DeskPickers.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/visit/VisitStore.h"
#include "core/tests/RecordingReportHost.h"
#include "core/time/Clock.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

namespace {

class AdmissionStepsTest : public test::AdmissionTest {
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
        modules::setHook("SMS_Status", [this](AppState&, const QVariantList& a) {
            status << a.value(0).toString();
            return QVariant();
        });
    }
    void TearDown() override {
        modules::setHook("SMS_Status", {});
        pickers() = saved;
        AdmissionTest::TearDown();
    }
    static bool showActive(TF_Paziresh& w) {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
    void quiet(TF_Paziresh& w) {
        w.ask = [](const QString& q) { return q != msg::AskReceipt; };
        w.tell = [this](const QString& t) { told << t; };
    }
    void stored(qint64 code, const char* tarikh, qint64 user, const char* bed, const char* bimeh = "0") {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_pezeshk, code_bimeh, code_bakhsh, code_darman,"
                " tedad_darman, tarikh, code_shift, code_user_insert, r_azad, r_bimeh, r_bed, r_bes, row_version)"
                " VALUES (?,100,5,2,1,7,1,?,1,?,?,?,?,0,0)",
                {code, tarikh, user, Money::parse(bed).toVariant(), Money::parse(bimeh).toVariant(),
                 Money::parse(bed).toVariant()});
    }
    DeskPickers saved;
    QStringList status, told;
};
CLINIC_ON_ENGINES(AdmissionStepsTest);

// After a person's save the list the desk showed comes back on the saved line, the sums are
// this user's lines of the working date and shift, and an insured line without a sheet opens
// the desk's prescription-sheet choice. Opened without the day's list, the sums are empty.
TEST_P(AdmissionStepsTest, AfterASaveTheListComesBackOnTheLineAndTheSheetChoiceOpens) {
    state.rights.insert("ab_show_list_paziresh", 1);
    state.rights.insert("ab_view_sarjame_darman", 1);
    state.rights.insert("ab_insert_noskheh", 1);
    set("setting", "sabte_auto_noskheh", 1);
    set("setting", "show_list_on_open_paziresh", 0);
    stored(-51, "1403/05/09", 3, "2000", "500");   // this user's line of another day, insured
    stored(-50, "1403/05/10", 9, "1000");          // another user's line of the day
    stored(-52, "1403/05/10", 3, "700");           // this user's line of the day and shift
    QStringList opened;
    modules::setHook("TForm_Noskhehha", [&](AppState&, const QVariantList&) {
        opened << "sheet";
        return QVariant();
    });
    TF_Paziresh w(state);
    quiet(w);
    auto* sum = w.findChild<QLabel*>("DBT_s_r_bed");
    EXPECT_EQ(sum->text(), QString()) << "no sums read at opening";
    w.findChild<QLineEdit*>("ME_Code_Bimar")->setText("100");
    w.Show_Morajeat_Bimar();
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    grid->setCurrentIndex(grid->model()->index(0, 0));   // the line of 1403/05/09
    w.Edit_Morajeh();
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Edit);
    w.findChild<QLineEdit*>("DBE_sharh_darman")->setText("edited");
    w.Save_Morajeh();
    modules::setHook("TForm_Noskhehha", {});
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Browse) << told.join('|').toStdString();
    EXPECT_EQ(reception::visit::load(db, -51)->text("sharh_darman"), "edited");
    EXPECT_EQ(grid->model()->rowCount(), 3) << "the patient's lines, as the desk showed them";
    EXPECT_EQ(w.currentLine().code(), -51);
    EXPECT_EQ(sum->text(), Money::whole(700).toDisplayText());
    EXPECT_EQ(opened, QStringList{"sheet"});
}

// Picking a basket while a line is being edited writes the line's changes with the basket.
TEST_P(AdmissionStepsTest, ABasketPickedWhileEditingKeepsTheLinesChanges) {
    set("setting", "show_multi_Select_darman", 1);
    stored(-60, "1403/05/10", 3, "12345");
    pickers().service = [this](AppState& s, QWidget*) {
        db.exec("INSERT INTO darmanha_select (code_user_insert, computer_name, insert_time, code_bimeh, code_bakhsh,"
                " code_darman, tedad) VALUES (?,?,?,2,2,8,2)",
                {s.Program_Code_User, s.Computer_Name, Clock::now()});
        s.Code_Pezeshk_Entekhabi = 5;
    };
    set("setting", "show_list_on_open_paziresh", 1);
    state.rights.insert("ab_show_list_paziresh", 1);
    TF_Paziresh w(state);
    quiet(w);
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    grid->setCurrentIndex(grid->model()->index(0, 0));   // F7 edits the current line, none by default
    w.Edit_Morajeh();
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Edit);
    w.findChild<QLineEdit*>("DBE_sharh_darman")->setText("kept");
    // Without the desk's patient the basket is refused, and the edited line stays as typed.
    state.Code_Bimar_Entekhabi = 0;
    w.findChild<QPushButton*>("BB_Select_Darman")->click();
    EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Edit);
    EXPECT_EQ(told, QStringList{msg::ZeroPatient});
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_sharh_darman")->text(), "kept");
    db.exec("DELETE FROM darmanha_select");
    state.Code_Bimar_Entekhabi = 100;
    w.findChild<QPushButton*>("BB_Select_Darman")->click();
    EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Browse) << told.join('|').toStdString();
    EXPECT_EQ(reception::visit::load(db, -60)->text("sharh_darman"), "kept");
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_darman=8 AND tedad_darman=2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM darmanha_select"), 0);
}

// The main window's status line hears of every read of the patient list: the doctor's timed
// refresh, and a typed code above every known one (naming the largest code).
TEST_P(AdmissionStepsTest, PatientListReadsAreToldOnTheStatusLine) {
    state.rights.insert("restricted_code_pezeshk", 5);
    stored(-81, "1403/05/10", 3, "100");
    stored(-82, "1403/05/10", 3, "200");
    TF_Paziresh w(state);
    quiet(w);
    ASSERT_TRUE(showActive(w));
    w.doctorAutoRefresh();
    ASSERT_EQ(status.size(), 2) << status.join('|').toStdString();
    EXPECT_TRUE(status[0].startsWith(" bimaran open close  ...       "));
    EXPECT_TRUE(status[1].startsWith(" bimaran was updated  2 Record     ")) << status[1].toStdString();
    // The doctor's day comes back on its newest line, chosen as a click would choose it.
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(1, {}));
    status.clear();
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    code->setText("100");
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(status.isEmpty()) << "a known code reads nothing again";
    w.Cancel_Morajeh();
    code->setText("555");
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(status.size(), 2);
    EXPECT_TRUE(status[1].startsWith(" bimaran was updated  2 Record    max code_bimar 101  ")) << status[1].toStdString();
}

// The doctor's screen refreshes every so many seconds once two characters are typed; a
// one-character text on the way to a new interval leaves the timer as it was, two characters
// or more that read 0 or no number stop it. A user without a doctor restriction never gets it.
TEST_P(AdmissionStepsTest, TheDoctorsRefreshKeepsRunningOnceStarted) {
    const struct { QString typed; int ms; } steps[] = {
        {"3", 0}, {"30", 30000}, {"3", 30000}, {"05", 5000}, {"", 5000},
        {QString(QChar(0x06F1)) + QChar(0x06F2), 12000},   // Persian digits
        {"00", 0}, {"4", 0}, {"45", 45000}, {"ab", 0}, {"20", 20000},
        {QString(QChar(0x06F0)) + QChar(0x06F0), 0},        // Persian zeros
    };
    for (const qint64 doctor : {5, 0}) {
        state.rights.insert("restricted_code_pezeshk", doctor);
        TF_Paziresh w(state);
        quiet(w);
        auto* box = w.findChild<QLineEdit*>("E_Time_Auto_Refresh_For_Limited_Pezeshk");
        auto* timer = w.findChild<QTimer*>("Timer_Auto_Refresh_Paziresh_For_Pezeshk");
        ASSERT_NE(timer, nullptr);
        for (const auto& st : steps) {
            SCOPED_TRACE(st.typed.toStdString() + " doctor " + std::to_string(doctor));
            box->setText(st.typed);
            const int ms = doctor > 0 ? st.ms : 0;
            EXPECT_EQ(timer->isActive(), ms > 0);
            if (ms > 0) {
                EXPECT_EQ(timer->interval(), ms);
            }
        }
    }
}

// Opened maximised among the main window's desks the desk keeps its caption: the frame moving
// the keyboard while it maximises is no leaving of the patient box. Leaving it for another box
// empties the caption.
TEST_P(AdmissionStepsTest, OpenedMaximisedTheDeskKeepsItsCaptionUntilThePatientBoxIsLeft) {
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    auto* w = new TF_Paziresh(state);
    quiet(*w);
    QMdiSubWindow* frame = area.addSubWindow(w);
    frame->showMaximized();
    QTest::qWait(50);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("پذيرش"));
    auto* code = w->findChild<QLineEdit*>("ME_Code_Bimar");
    code->setFocus();
    w->findChild<QLineEdit*>("ME_sh_kargozini")->setFocus();
    EXPECT_EQ(w->windowTitle(), QString());
}

// The boxes of the line: the assistants at work in their order, the quadrant cross with the
// tooth boxes, the colours, the tooth number asked for before the paid amount, the insurance
// number tick, the accident list after the illness box, the unfinished mark's key.
TEST_P(AdmissionStepsTest, BoxesFollowTheirRules) {
    db.exec("INSERT INTO dastyaran (code_dastyar, name_dastyar, active, selected) VALUES"
            " (2,'off duty',0,1), (3,'plain',1,0), (4,'ticked',1,1)");
    set("settingb", "show_dental_chart", 1);
    set("settingc", "elzam_shomare_dandan_paziresh", 1);
    set("setting", "show_elate_natije", 1);
    set("settingb", "show_Not_Finished", 1);
    state.rights.insert("ab_show_list_paziresh", 1);
    state.rights.insert("ab_not_finished", 1);
    set("setting", "show_list_on_open_paziresh", 1);
    stored(-70, "1403/05/10", 3, "100");
    TF_Paziresh w(state);
    quiet(w);
    ASSERT_TRUE(showActive(w));
    auto* assistants = w.findChild<QComboBox*>("DBLCB_name_dastyar");
    QStringList names;
    for (int i = 1; i < assistants->count(); ++i) names << assistants->itemText(i);
    EXPECT_EQ(names, (QStringList{"ticked", "plain"}));
    for (const char* s : {"Shape1", "Shape2"}) EXPECT_TRUE(w.findChild<QFrame*>(s)->isVisible()) << s;
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_UL")->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(w.findChild<QCheckBox*>("ChB_Sh_Bimeh")->isChecked());

    // The patient box: white while typed in, money green after; leaving it empties the caption.
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    code->setFocus();
    EXPECT_EQ(code->palette().color(QPalette::Base), QColor(Qt::white));
    w.findChild<QTableView*>("DBG_morajeat")->setFocus();
    EXPECT_EQ(code->palette().color(QPalette::Base), display::MoneyGreen);
    EXPECT_EQ(w.windowTitle(), QString());

    // Any key on the unfinished mark flips the current line's mark and writes it. The mark
    // can be reached while the list is browsed; a click or Tab on it changes nothing.
    auto* unfinished = w.findChild<QCheckBox*>("DBCB_Not_Finished");
    ASSERT_TRUE(unfinished->isEnabled());
    QTest::mouseClick(unfinished, Qt::LeftButton);
    EXPECT_TRUE(unfinished->hasFocus());
    QTest::keyClick(unfinished, Qt::Key_Tab);
    EXPECT_EQ(count("SELECT Not_Finished FROM morajeat WHERE code_morajeh=-70"), 0);
    EXPECT_FALSE(unfinished->isChecked());
    QTest::keyClick(unfinished, Qt::Key_Space);
    EXPECT_EQ(count("SELECT Not_Finished FROM morajeat WHERE code_morajeh=-70"), 1);

    code->setText("100");
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    // Entering the paid amount without a tooth number: the tooth box gets the focus.
    told.clear();
    w.findChild<QLineEdit*>("DBE_r_bes")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(told, QStringList{msg::ToothRequired});
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit*>("DBE_UL"));
    // The illness box closes the accident list; the accident box opens it again.
    w.findChild<QCheckBox*>("DBCB_elate_bimari")->click();
    EXPECT_FALSE(w.findChild<QComboBox*>("DBLCB_name_hadese")->isEnabled());
    w.findChild<QCheckBox*>("DBCB_elate_hadese")->click();
    EXPECT_TRUE(w.findChild<QComboBox*>("DBLCB_name_hadese")->isEnabled());
}

// Without the doctor's boxes Enter in the description number hands on to the paid amount:
// hidden amounts never turn it into a save.
TEST_P(AdmissionStepsTest, WithoutTheDoctorsBoxesTheDescriptionNumberNeverSaves) {
    set("setting", "show_pezeshk", 0);
    set("setting", "show_mablagh_on_paziresh", 0);
    set("setting", "check_code_sharh_darman", 1);
    TF_Paziresh w(state);
    quiet(w);
    ASSERT_TRUE(showActive(w));
    auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
    code->setText("100");
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    auto* number = w.findChild<QLineEdit*>("DBE_code_sharh_darman");
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(w.mode(), TF_Paziresh::Mode::Insert);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);
}

}  // namespace
