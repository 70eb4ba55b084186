// The admission desk's line details: each display switch shows its own controls, and what
// the receptionist ticks or chooses there is saved with the line and shown again with it.
#include "AdmissionFixture.h"
#include "reception/visit/VisitStore.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/admission/AdmissionMessages.h"
#include "core/db/Stamp.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

namespace {

// Adds the rows behind the names the detail controls show. User 3 is the signed-in user of the
// base fixture and user 4 a different one, so the inserting and the editing name can be told
// apart.
class AdmissionLineDetailsTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        db.exec("INSERT INTO users (code_user, name_user) VALUES (3, 'reception')");
        db.exec("INSERT INTO users (code_user, name_user) VALUES (4, 'manager')");
        db.exec("INSERT INTO hadese (code_hadese, name_hadese) VALUES (1, 'Fall')");
        db.exec("INSERT INTO natije_morajeh (code_natije_morajeh, name_natije_morajeh) VALUES (6, 'Cured')");
        db.exec("INSERT INTO ranandeh (code_ranandeh, name_ranandeh, active) VALUES (8, 'Reza', 1)");
    }
    void showOnly(const char* setting) {
        // Writes all nine switches each time, so nothing carries over from the previous case. A
        // name that is not in the list, such as "none", turns every one of them off.
        for (const char* s : {"show_moaref", "show_elate_natije", "show_insert_user", "show_edit_user", "show_shift",
                              "show_btn_labratvar", "show_noskheh", "show_mokammel", "show_mablagh_on_paziresh"})
            set("setting", s, QString(s) == setting ? 1 : 0);
    }
};
CLINIC_ON_ENGINES(AdmissionLineDetailsTest);

TEST_P(AdmissionLineDetailsTest, EachSwitchShowsItsOwnControls) {
    const struct {
        const char* setting;
        QStringList controls;
    } cases[] = {
        {"show_moaref", {"DBChB_Kar_Bargashti", "DBChB_Kar_Bad", "DBChB_Kar_Erjaei", "DBCB_Kar_khob"}},
        {"show_elate_natije",
         {"DBLCB_name_hadese", "DBLCB_name_natije_morajeh", "Label_Natije_morajeh", "DBE_code_ranandeh",
          "DBLCB_name_ranandeh"}},
        {"show_insert_user", {"DBE_insert_time", "DBT_name_user_insert"}},
        {"show_edit_user", {"DBT_edit_time", "DBT_name_user_edit"}},
        {"show_shift", {"DBT_name_shift"}},
        {"show_btn_labratvar", {"BB_labratvar", "DBT_code_labratvar"}},
        {"show_noskheh", {"BB_Noskheh", "DBT_code_noskheh"}},
        {"show_mokammel", {"BB_MoarefiName", "DBT_code_moarefi"}},
        {"show_mablagh_on_paziresh", {"DBT_code_nobat", "DBT_code_morajeh"}},
    };
    for (const auto& c : cases) {
        // Each of the nine switches is tried on and off, which makes eighteen desks. The off pass
        // uses "none", so the controls must be hidden when no switch is set.
        for (const auto& [on, other] : {std::pair{true, c.setting}, std::pair{false, "none"}}) {
            showOnly(other);
            // The desk is built after the switches are written, because the test looks at the
            // controls as construction leaves them.
            TF_Paziresh w(state);
            for (const QString& name : c.controls) {
                QWidget* control = w.findChild<QWidget*>(name);
                // ASSERT leaves the test at a missing control, before the next line would use the
                // null pointer.
                ASSERT_NE(control, nullptr) << name.toStdString();
                // The desk itself is never shown, so isVisible would be false for every control.
                // isVisibleTo tells whether the control would appear if the desk were shown.
                EXPECT_EQ(control->isVisibleTo(&w), on) << c.setting << " " << on << " " << name.toStdString();
            }
        }
    }
}

// The boxes and look-ups are written by the desk's save of an edited line, and the stamps,
// names and codes of the chosen line are shown beside them.
TEST_P(AdmissionLineDetailsTest, DetailsAreSavedWithTheLineAndShownWithIt) {
    set("setting", "show_moaref", 1);
    set("setting", "show_elate_natije", 1);
    DeskContext ctx = desk();
    reception::visit::VisitLine l = line(ctx);
    l.set("code_labratvar", 41);
    ASSERT_TRUE(saveLine(ctx, l, true).saved());
    // The table holds just the line saved above, so the query needs no WHERE.
    const qint64 code = db.scalar("SELECT code_morajeh FROM morajeat").toLongLong();
    // The edit stamp is written straight to the table to give it a known user and a fixed time,
    // which a real save would not. It has to happen before the desk loads the line.
    db.exec("UPDATE morajeat SET code_user_edit=4, edit_time=?, code_nobat=12",
            {QDateTime(QDate(2026, 3, 1), QTime(9, 30, 5))});

    TF_Paziresh w(state);
    // The hooks answer in place of a person: yes to every question except the receipt offer, so
    // saving does not go on to a print.
    w.ask = [](const QString& q) { return q != msg::AskReceipt; };
    w.tell = [](const QString&) {};
    w.reloadDayList();
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    // Making the row current is what brings the line's details into the labels read below.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    const auto label = [&](const char* n) { return w.findChild<QLabel*>(n)->text(); };
    EXPECT_EQ(label("DBT_name_user_insert"), "reception");
    EXPECT_EQ(label("DBT_name_user_edit"), "manager");
    EXPECT_EQ(label("DBT_edit_time"), "2026/03/01 09:30:05");
    // The state's shift name is "morning", so this text shows that the label is not simply a copy
    // of Program_Name_Shift.
    EXPECT_EQ(label("DBT_name_shift"), QStringLiteral("صبح"));
    EXPECT_EQ(label("DBT_code_labratvar"), "41");
    EXPECT_EQ(label("DBT_code_nobat"), "12");
    EXPECT_EQ(label("DBT_code_morajeh"), QString::number(code));
    // The insertion time is the moment of the save, so the test can only require that some time is
    // shown.
    EXPECT_FALSE(w.findChild<QLineEdit*>("DBE_insert_time")->text().isEmpty());

    w.Edit_Morajeh();
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Edit);
    // Two of the four boxes are ticked and two left alone, so the stored row must show both ones
    // and zeros.
    for (const char* box : {"DBChB_Kar_Bargashti", "DBCB_Kar_khob"}) w.findChild<QCheckBox*>(box)->setChecked(true);
    const auto choose = [&](const char* name, qint64 value) {
        auto* c = w.findChild<QComboBox*>(name);
        // Finds the entry by the code kept as its item data, not by its text. Qt emits activated
        // only for a user's choice, so the signal is sent by hand after the index is set.
        c->setCurrentIndex(c->findData(value));
        emit c->activated(c->currentIndex());
    };
    choose("DBLCB_name_hadese", 1);
    choose("DBLCB_name_natije_morajeh", 6);
    choose("DBLCB_name_ranandeh", 8);
    // Choosing the name must also fill in the code box beside it.
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_code_ranandeh")->text(), "8");
    w.Save_Morajeh();
    // Being back in Browse mode shows that the save was accepted; without that the stored values
    // below would say nothing.
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
    const Row r = db.first("SELECT Kar_Bargashti, Kar_khob, Kar_Bad, Kar_Erjaei, code_hadese, code_natije_morajeh,"
                           " code_ranandeh FROM morajeat WHERE code_morajeh=?", {code});
    EXPECT_EQ(r.integer("Kar_Bargashti"), 1);
    EXPECT_EQ(r.integer("Kar_khob"), 1);
    EXPECT_EQ(r.integer("Kar_Bad"), 0);
    EXPECT_EQ(r.integer("Kar_Erjaei"), 0);
    EXPECT_EQ(r.integer("code_hadese"), 1);
    EXPECT_EQ(r.integer("code_natije_morajeh"), 6);
    EXPECT_EQ(r.integer("code_ranandeh"), 8);

    // A second desk starts with fresh controls, so what it shows has to come from the stored line
    // and not from what was ticked in the first one.
    TF_Paziresh again(state);
    again.reloadDayList();
    auto* g2 = again.findChild<QTableView*>("DBG_morajeat");
    g2->setCurrentIndex(g2->model()->index(0, 0));
    EXPECT_TRUE(again.findChild<QCheckBox*>("DBChB_Kar_Bargashti")->isChecked());
    EXPECT_FALSE(again.findChild<QCheckBox*>("DBChB_Kar_Bad")->isChecked());
    EXPECT_EQ(again.findChild<QComboBox*>("DBLCB_name_hadese")->currentText(), "Fall");
    EXPECT_EQ(again.findChild<QComboBox*>("DBLCB_name_natije_morajeh")->currentText(), "Cured");
    EXPECT_EQ(again.findChild<QComboBox*>("DBLCB_name_ranandeh")->currentText(), "Reza");
}

// Only an administrator may correct when a line was inserted; the correction is saved.
TEST_P(AdmissionLineDetailsTest, OnlyAnAdministratorCorrectsTheInsertionStamp) {
    set("setting", "show_insert_user", 1);
    DeskContext ctx = desk();
    reception::visit::VisitLine l = line(ctx);
    ASSERT_TRUE(saveLine(ctx, l, true).saved());
    // The order matters: the loop ends with Program_admin true, and the correction below is made
    // by that administrator.
    for (const bool admin : {false, true}) {
        state.Program_admin = admin;
        TF_Paziresh w(state);
        EXPECT_EQ(w.findChild<QLineEdit*>("DBE_insert_time")->isReadOnly(), !admin);
    }
    TF_Paziresh w(state);
    w.ask = [](const QString& q) { return q != msg::AskReceipt; };
    w.tell = [](const QString&) {};
    w.reloadDayList();
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    w.Edit_Morajeh();
    // The typed text has the same year-first form as the stamps on the desk, and 08:00:00 must
    // come back as QTime(8, 0).
    w.findChild<QLineEdit*>("DBE_insert_time")->setText("2025/01/02 08:00:00");
    w.Save_Morajeh();
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
    EXPECT_EQ(dateTimeOf(db.scalar("SELECT insert_time FROM morajeat")), QDateTime(QDate(2025, 1, 2), QTime(8, 0)));
}

// Enter in the list gives it the whole desk (the line's fields folded away, the desk
// maximised); the next Enter brings the fields back at the desk's own size.
TEST_P(AdmissionLineDetailsTest, EnterInTheListFoldsTheFieldsAndMaximisesTheDesk) {
    state.rights.insert("ab_show_list_paziresh", 1);
    TF_Paziresh w(state);
    w.ask = [](const QString&) { return true; };
    w.tell = [](const QString&) {};
    w.resize(900, 700);
    w.show();
    // The window has to be on screen before keys are sent to the list and its maximised state is
    // checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    auto* fields = w.findChild<QWidget*>("Panel_Top2");
    QTest::keyClick(grid, Qt::Key_Return);
    // isHidden looks at the panel's own hidden state, so the result does not depend on whether the
    // windows above it are showing.
    EXPECT_TRUE(fields->isHidden());
    EXPECT_TRUE(w.isMaximized());
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(fields->isHidden());
    EXPECT_FALSE(w.isMaximized());
}

}  // namespace


namespace {

using AdmissionPanelsTest = AdmissionLineDetailsTest;
// The alias shares the fixture class, but TEST_P registers tests under the name it is given, so
// this suite is set up on the engines separately.
CLINIC_ON_ENGINES(AdmissionPanelsTest);

// The second dental laboratory of a line is one of the grade-2 parties, by name; the switch
// shows its picker with the amount, the chosen laboratory is saved with the line and shown
// with it again.
TEST_P(AdmissionPanelsTest, TheSecondLaboratoryIsChosenSavedAndShown) {
    // Zeta Lab has the lower code and is inserted first, so an offer of Alpha Lab before Zeta Lab
    // proves sorting by name. The parties with daraje 0 and 1 must not be offered at all.
    db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, daraje) VALUES (21, 'Zeta Lab', 2), (22, 'Alpha Lab', 2),"
            " (23, 'A Customer', 0), (24, 'A Nurse', 1)");
    // Off comes first and on last, so the switch is still on for the desks built further down.
    for (const bool on : {false, true}) {
        set("settingc", "show_r_labratvar2_paziresh", on ? 1 : 0);
        TF_Paziresh w(state);
        for (const char* name : {"DBLCB_name_labratvar_2", "DBE_r_labratvar_2"})
            EXPECT_EQ(w.findChild<QWidget*>(name)->isVisibleTo(&w), on) << name << on;
    }
    DeskContext ctx = desk();
    reception::visit::VisitLine l = line(ctx);
    ASSERT_TRUE(saveLine(ctx, l, true).saved());
    TF_Paziresh w(state);
    w.ask = [](const QString& q) { return q != msg::AskReceipt; };
    w.tell = [](const QString&) {};
    auto* lab = w.findChild<QComboBox*>("DBLCB_name_labratvar_2");
    QStringList offered;
    for (int i = 0; i < lab->count(); ++i) offered << lab->itemText(i);
    EXPECT_EQ(offered, QStringList({"", "Alpha Lab", "Zeta Lab"}));
    EXPECT_FALSE(lab->isEnabled()) << "chosen only while a line is typed";
    w.reloadDayList();
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    w.Edit_Morajeh();
    ASSERT_TRUE(lab->isEnabled());
    // In the offered list of blank, Alpha Lab and Zeta Lab, code 21 is found at index 2.
    lab->setCurrentIndex(lab->findData(21));
    emit lab->activated(lab->currentIndex());
    w.findChild<QLineEdit*>("DBE_r_labratvar_2")->setText("3000");
    w.Save_Morajeh();
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Browse);
    // The count is 1 only if the laboratory and its amount were stored on the same line.
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_labratvar_2=21 AND r_labratvar_2=3000"), 1);

    TF_Paziresh again(state);
    again.reloadDayList();
    auto* g2 = again.findChild<QTableView*>("DBG_morajeat");
    g2->setCurrentIndex(g2->model()->index(0, 0));
    EXPECT_EQ(again.findChild<QComboBox*>("DBLCB_name_labratvar_2")->currentText(), "Zeta Lab");
}

// A line opened for editing shows its fields even when Enter in the list had folded them
// away, with the description box to type in.
TEST_P(AdmissionPanelsTest, EditingALineShowsTheFieldsTheListFolded) {
    state.rights.insert("ab_show_list_paziresh", 1);
    DeskContext ctx = desk();
    reception::visit::VisitLine l = line(ctx);
    ASSERT_TRUE(saveLine(ctx, l, true).saved());
    TF_Paziresh w(state);
    // Every question may be answered yes here, since this test never saves through the desk and so
    // never meets the receipt offer.
    w.ask = [](const QString&) { return true; };
    w.tell = [](const QString&) {};
    w.resize(900, 700);
    w.show();
    QApplication::setActiveWindow(&w);
    // QApplication::focusWidget needs an active window, so the test waits for activation and not
    // merely for the window to be exposed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* grid = w.findChild<QTableView*>("DBG_morajeat");
    // The test does not call reloadDayList, so the line must already be listed once the desk is
    // shown; the keys below act on its row.
    ASSERT_EQ(grid->model()->rowCount(), 1);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    // Checks that the fields really are folded away, as otherwise finding them visible after F7
    // would prove nothing.
    ASSERT_TRUE(w.findChild<QWidget*>("Panel_Top2")->isHidden());
    QTest::keyClick(grid, Qt::Key_F7);
    ASSERT_EQ(w.mode(), TF_Paziresh::Mode::Edit);
    EXPECT_FALSE(w.findChild<QWidget*>("Panel_Top2")->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit*>("DBE_sharh_darman"));
}

}  // namespace
