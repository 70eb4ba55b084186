// The registry's search panel as the receptionist meets it: which box stands on which tab,
// the third search and the second clear, the doctor picker of the advanced tab, the message
// button, the hidden help key and the group credit's inputs.
#include "core/lookup/LookupCombo.h"
#include "core/auth/NoRight.h"
#include "patients/registry_ui/PatientHooks.h"
#include "patients/registry_ui/TF_Bimaran.h"
#include "patients/tests/PatientFixture.h"
#include "staff/doctors_ui/TF_Tarif_Pezeshk.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace clinic;
using namespace clinic::patients;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class RegistrySearchPanelTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        put(1, {{"name", "Ali"}, {"famil", "Karimi"}, {"Mobil", "09121112233"}});
        put(2, {{"name", "Sara"}, {"famil", "Ahmadi"}});
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, active) VALUES (?, ?, 1)", {4, u("تامين")});
        TF_Bimaran::setDialogHooks([this](const QString& t) { messages << t; },
                                   [this](const QString& t) { asked << t; return true; });
    }
    void TearDown() override {
        TF_Bimaran::setDialogHooks({}, {});
        hooks::textMessage() = nullptr;
        PatientTest::TearDown();
    }
    static void showActive(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // The search panel's tab that holds a widget, by its caption.
    static QString tabOf(TF_Bimaran& w, const char* name) {
        QWidget* box = w.findChild<QWidget*>(name);
        if (!box) return "missing";
        for (QTabWidget* tabs : w.findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(box)) return tabs->tabText(i);
        return "none";
    }
    static QTabWidget* searchTabs(TF_Bimaran& w) {
        for (QTabWidget* tabs : w.findChildren<QTabWidget*>())
            if (tabs->count() == 2 && tabs->tabText(1) == u("[ جستجوي پيشرفته ]")) return tabs;
        return nullptr;
    }
    QStringList messages, asked;
};
CLINIC_ON_ENGINES(RegistrySearchPanelTest);

TEST_P(RegistrySearchPanelTest, EachBoxOnItsTab) {
    setting("setting", "search_bimar_first_code_meli", 1);
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    const QString simple = u("[ جستجو ]"), advanced = u("[ جستجوي پيشرفته ]");
    const struct { const char* name; QString tab; } cases[] = {
        {"DBE_code_bimeh", simple},
        {"DBLCB_name_bimeh", simple},
        {"BB_Send_SMS", simple},
        {"BB_cancel_Search", simple},
        {"E_Tarikh_From", advanced},
        {"E_Tarikh_To", advanced},
        {"E_Pardakhti_From", advanced},
        {"E_Pardakhti_To", advanced},
        {"E_DarSad_Etebar_Takhfif_Bimar", advanced},
        {"BB_Select_Pezeshk_For_Serarch", advanced},
        {"DBLCB_name_pezeshk_s", advanced},
        {"DBCB_search_bimar_first_code_meli", advanced},
        {"BitBtn1", advanced},
        {"BitBtn2", advanced},
    };
    for (const auto& c : cases) EXPECT_EQ(tabOf(w, c.name), c.tab) << c.name;
    EXPECT_EQ(w.findChild<QLineEdit*>("E_DarSad_Etebar_Takhfif_Bimar")->text(), "0");
    EXPECT_EQ(w.findChild<QLineEdit*>("E_Pardakhti_From")->toolTip(), u("پرداختی از"));
    EXPECT_EQ(w.findChild<QLineEdit*>("E_Tarikh_From")->toolTip(), u("تاریخ از"));
    EXPECT_EQ(w.findChild<QPushButton*>("BitBtn1")->text(), u("جستجوي بيمار با شرايط Enter"));
    // The check box shows the setting; a click does not change it.
    auto* first = w.findChild<QCheckBox*>("DBCB_search_bimar_first_code_meli");
    EXPECT_TRUE(first->isChecked());
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_TRUE(first->isChecked());
    // The insurer's code and its list name one insurer.
    auto* code = w.findChild<QLineEdit*>("DBE_code_bimeh");
    auto* insurer = w.findChild<LookupCombo*>("DBLCB_name_bimeh");
    QTest::keyClicks(code, "4");
    EXPECT_EQ(insurer->code(), 4);
}

// Without the report right only the third search button searches; the second clear empties
// the boxes as the first does.
TEST_P(RegistrySearchPanelTest, ThirdSearchAndSecondClear) {
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    EXPECT_FALSE(w.findChild<QPushButton*>("BB_Search_Bimar")->isEnabled());
    EXPECT_FALSE(w.findChild<QPushButton*>("BB_Search_1")->isEnabled());
    auto* bitBtn1 = w.findChild<QPushButton*>("BitBtn1");
    EXPECT_TRUE(bitBtn1->isEnabled());
    auto* famil = w.findChild<QLineEdit*>("E_famil");
    {
        const QSignalBlocker quiet(famil);   // no live search: the button searches
        famil->setText("Ahmadi");
    }
    const QTableView* grid = w.findChild<QTableView*>("DBG_Bimar");
    bitBtn1->click();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 0).data().toLongLong(), 2);
    w.findChild<QPushButton*>("BitBtn2")->click();
    EXPECT_TRUE(famil->text().isEmpty());
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

// The advanced tab's doctor button takes its doctor from the doctor picker; a picker closed
// on nobody leaves the list as it was.
TEST_P(RegistrySearchPanelTest, DoctorPickerOfTheAdvancedTab) {
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (7, 'DrSample', 1)");
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    auto* doctor = w.findChild<LookupCombo*>("DBLCB_name_pezeshk_s");
    bool picked = false;
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<staff::TF_Tarif_Pezeshk*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picked = true;
        picker->accept();   // the row under the cursor: the one doctor
    });
    w.findChild<QPushButton*>("BB_Select_Pezeshk_For_Serarch")->click();
    ASSERT_TRUE(picked);
    EXPECT_EQ(doctor->code(), 7);
}

// The search tab's SMS button messages the current patient's mobile number, with the send right.
TEST_P(RegistrySearchPanelTest, MessageButtonOfTheSearchTab) {
    QStringList sent;
    hooks::textMessage() = [&](AppState&, QWidget*, const QString& mobile, const QString& text) {
        sent << mobile + "|" + text;
    };
    state.Code_Bimar_Entekhabi = 1;
    TF_Bimaran w(state);
    auto* sms = w.findChild<QPushButton*>("BB_Send_SMS");
    sms->click();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(messages, QStringList{clinic::noRightText()});
    state.rights.insert("ab_send_sms", 1);
    sms->click();
    EXPECT_EQ(sent, QStringList{"09121112233|"});
}

// F1 opens the window's pop-up at 400, 400; the help item itself is not listed in it.
TEST_P(RegistrySearchPanelTest, HiddenHelpKeyOpensThePopup) {
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    QAction* help = w.findChild<QAction*>("N_Help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), u("راهنما"));
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    showActive(w);
    QPoint at;
    QStringList items;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        at = menu->pos();
        for (QAction* a : menu->actions()) items << a->objectName();
        menu->close();
    });
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(at.x(), 400);
    EXPECT_LE(at.y(), 400) << "moved up only to fit the screen";
    EXPECT_TRUE(items.contains("N_List"));
    EXPECT_FALSE(items.contains("N_Help"));
}

// The group credit reads the advanced tab's boxes; with an input missing it brings that tab
// forward with the focus in the paid-total box and writes nothing.
TEST_P(RegistrySearchPanelTest, GroupCreditInputsOnTheAdvancedTab) {
    state.rights.insert("eijad_etebar_takhfif_bimaran", 1);
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    showActive(w);
    QTabWidget* tabs = searchTabs(w);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), 0);
    w.findChild<QLineEdit*>("E_Pardakhti_From")->setText("1000");
    w.runRegistryItem("N_Takhfif_Gorohi_Show1");
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit*>("E_Pardakhti_From"));
    EXPECT_TRUE(messages.contains(u(" درصد تخفیف بابد بزرگتر از 0 باشد  "))) << messages.join('|').toStdString();
    EXPECT_TRUE(messages.contains(u(" محدوده تاریخ باید مشخص شود   ")));
    EXPECT_FALSE(messages.contains(u("  محدوده سرجمع پرداختی باید مشخص شود "))) << "one paid-total box is typed";
}

}  // namespace
