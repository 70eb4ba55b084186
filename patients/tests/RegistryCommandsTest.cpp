// The registry's record commands as the receptionist runs them: from the buttons, the
// pop-up's items and their keys (each key once), the list kept after a save that does not
// close the window, the rota closed without a choice, the record page's focus, the saved
// column layout and the status line after patients changed.
#include "core/display/GridLayoutFile.h"
#include "core/lookup/LookupCombo.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"
#include "patients/PatientListStatus.h"
#include "patients/PatientStore.h"
#include "patients/registry_ui/PatientListModel.h"
#include "patients/registry_ui/TF_Bimaran.h"
#include "patients/tests/PatientFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace clinic;
using namespace clinic::patients;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

class RegistryCommandsTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        put(1, {{"name", "Ali"}, {"famil", "Karimi"}, {"pedar", "Reza"}, {"code_bimeh", 4}});
        put(2, {{"name", "Sara"}, {"famil", "Ahmadi"}, {"pedar", "Hasan"}, {"code_bimeh", 4}});
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, active) VALUES (?, ?, 1)", {4, u("تامين")});
        TF_Bimaran::setDialogHooks([this](const QString& t) { messages << t; },
                                   [this](const QString& t) { asked << t; return answer; });
    }
    void TearDown() override {
        TF_Bimaran::setDialogHooks({}, {});
        PatientTest::TearDown();
    }
    static void showActive(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QStringList messages, asked;
    bool answer = true;
};
CLINIC_ON_ENGINES(RegistryCommandsTest);

// Every record command is in the pop-up with its key, enabled as its button is; a key runs
// its command once.
TEST_P(RegistryCommandsTest, PopupCommandsRunTheButtonsOnceAndFollowThem) {
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    const struct { const char* item; const char* caption; Qt::Key key; const char* button; } items[] = {
        {"N_Add_Patient", "اضافه ", Qt::Key_F5, "BB_Add_Bimar"}, {"N_Edit", "ويرايش", Qt::Key_F7, "BB_Edit_Bimar"},
        {"N_Save", "ذخيره", Qt::Key_F8, "BB_Save_Bimar"},        {"N_Cancel", "لغو", Qt::Key_F9, "BB_Cancel_Bimar"},
        {"N_Del", "حذف", Qt::Key_F6, "BB_Del_Bimar"},
    };
    for (const auto& i : items) {
        QAction* a = w.findChild<QAction*>(i.item);
        ASSERT_NE(a, nullptr) << i.item;
        EXPECT_EQ(a->text(), u(i.caption)) << i.item;
        EXPECT_EQ(a->shortcut(), QKeySequence(i.key)) << i.item;
        EXPECT_TRUE(w.findChild<QPushButton*>(i.button)->shortcut().isEmpty()) << "one key, one command: " << i.button;
        EXPECT_EQ(a->isEnabled(), w.findChild<QPushButton*>(i.button)->isEnabled()) << i.item;
    }
    QAction* exit = w.findChild<QAction*>("N_Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->text(), u("خروج"));
    EXPECT_EQ(exit->shortcut(), QKeySequence(Qt::Key_Escape));

    showActive(w);
    QStringList listed;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions()) listed << a->objectName();
        menu->close();
    });
    QTest::keyClick(&w, Qt::Key_F1);
    for (const char* n : {"N_Add_Patient", "N_Edit", "N_Save", "N_Cancel", "N_Del", "N_Exit"})
        EXPECT_TRUE(listed.contains(n)) << n;
    showActive(w);   // the pop-up gone, the window takes the keys again

    // F5 asks the add question once; declined, nothing changes.
    answer = false;
    QTest::keyClick(w.findChild<QLineEdit*>("E_name"), Qt::Key_F5);
    EXPECT_EQ(asked, QStringList{addQuestion()});
    EXPECT_EQ(w.rowState(), RowState::Browsing);
    // Adding: add, edit and delete are off in the pop-up as on the buttons.
    answer = true;
    asked.clear();
    w.findChild<QAction*>("N_Add_Patient")->trigger();
    ASSERT_EQ(w.rowState(), RowState::Adding);
    for (const char* n : {"N_Add_Patient", "N_Edit", "N_Del"}) EXPECT_FALSE(w.findChild<QAction*>(n)->isEnabled()) << n;
    EXPECT_TRUE(w.findChild<QAction*>("N_Cancel")->isEnabled());
    QTest::keyClick(w.findChild<QLineEdit*>("DBE_name"), Qt::Key_F9);
    EXPECT_EQ(w.rowState(), RowState::Browsing);
    EXPECT_TRUE(w.findChild<QAction*>("N_Add_Patient")->isEnabled());
    // Esc closes through the exit item, handing back nobody.
    state.Code_Bimar_Entekhabi = 9;
    QTest::keyClick(w.findChild<QTableView*>("DBG_Bimar"), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 0);
}

// A save that leaves the window open keeps the list the user had, with the saved patient
// current; the record page brought forward puts the caret in the code box.
TEST_P(RegistryCommandsTest, ASaveThatStaysKeepsTheListAndTheRecordPageFocusesTheCode) {
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    showActive(w);
    auto* grid = w.findChild<QTableView*>("DBG_Bimar");
    ASSERT_EQ(grid->model()->rowCount(), 2) << "the newest patients";
    w.findChild<QCheckBox*>("CB_Exit_After_Save")->setChecked(false);
    QTest::keyClicks(w.findChild<QLineEdit*>("E_name"), "Ali");   // the search lists Ali Karimi
    ASSERT_EQ(grid->model()->rowCount(), 1);
    w.addPatient();
    ASSERT_EQ(w.rowState(), RowState::Adding);
    w.findChild<QLineEdit*>("DBE_famil")->setText("Kamali");
    w.findChild<QLineEdit*>("DBE_pedar")->setText("Hadi");
    const qint64 code = w.findChild<QLineEdit*>("DBE_code_bimar")->text().toLongLong();
    chooseInsurer(w, "DBE_code_bimeh", 4);
    w.savePatient();
    ASSERT_EQ(w.rowState(), RowState::Browsing) << messages.join(" | ").toStdString();
    EXPECT_EQ(grid->model()->rowCount(), 2) << "the search's list stays, with the new patient on it";
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), 0).data().toLongLong(), code);

    auto* pages = w.findChild<QTabWidget*>("PageControl");
    pages->setCurrentIndex(1);
    EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit*>("DBE_code_bimar"));
}

// Closed without a choice, the rota leaves the doctor the new patient was given by turn.
TEST_P(RegistryCommandsTest, TheRotaClosedWithoutAChoiceKeepsTheDoctor) {
    setting("setting", "select_pezeshk_Be_Nobat", 1);
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (?, ?)", {7, "Dr Seven"});
    state.rights.insert("ab_edit_pezeshk_be_nobat", 1);
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    showActive(w);
    w.addPatient();
    ASSERT_EQ(w.rowState(), RowState::Adding);
    auto* doctor = w.findChild<LookupCombo*>("DBE_code_pezeshk");
    ASSERT_NE(doctor, nullptr);
    doctor->reload();
    doctor->setCode(7);
    // Whatever the rota shows is closed without a choice.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&w] {
        if (QWidget* m = QApplication::activeModalWidget(); m && m != &w) m->close();
    });
    closer.start(50);
    w.findChild<QPushButton*>("BB_Select_Pezeshk")->click();
    closer.stop();
    EXPECT_EQ(doctor->code(), 7);
}

// The column layout saved for the registry's list is the one it opens with.
TEST_P(RegistryCommandsTest, TheSavedColumnLayoutIsLoadedOnOpening) {
    QTemporaryDir home;
    state.Program_Path = home.path() + "/";
    {
        TF_Bimaran first(state);
        QHeaderView* h = first.findChild<QTableView*>("DBG_Bimar")->horizontalHeader();
        h->moveSection(0, 3);
        ASSERT_TRUE(display::saveGridLayout(*h, state.Program_Path, "Bimaran").isEmpty());
    }
    TF_Bimaran w(state);
    QHeaderView* h = w.findChild<QTableView*>("DBG_Bimar")->horizontalHeader();
    EXPECT_EQ(h->visualIndex(0), 3);
    EXPECT_FALSE(h->isSortIndicatorShown());
    EXPECT_FALSE(h->highlightSections()) << "a current row must not make every title bold";
}

// The search panel: the date box offers the working date, a box left holding text stays
// white, a click on the panel brings the list forward, a title click sorts with the title bold.
TEST_P(RegistryCommandsTest, SearchPanelDatesColoursClicksAndTitles) {
    state.Code_Bimar_Entekhabi = 1;
    TF_Bimaran w(state);
    showActive(w);
    auto* pages = w.findChild<QTabWidget*>("PageControl");
    ASSERT_EQ(pages->currentIndex(), 1) << "opened on one patient: the record page";
    auto* from = w.findChild<QLineEdit*>("E_Tarikh_From");
    QWidget* panel = w.findChild<QWidget*>("Panel_Search");
    ASSERT_NE(panel, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), panel->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    EXPECT_EQ(pages->currentIndex(), 0) << "a click on the search panel";

    auto* name = w.findChild<QLineEdit*>("E_name");
    auto* famil = w.findChild<QLineEdit*>("E_famil");
    name->setFocus();
    QTest::keyClicks(name, "Al");
    famil->setFocus();
    EXPECT_EQ(name->styleSheet(), "QLineEdit { background: white }") << "left holding text";
    EXPECT_TRUE(famil->styleSheet().contains("#C0DCC0")) << "empty: money green (white only while typed in)";
    // The personnel number turns money green when left, even holding text.
    auto* personnel = w.findChild<QLineEdit*>("E_sh_kargozini");
    personnel->setFocus();
    QTest::keyClicks(personnel, "77");
    EXPECT_TRUE(personnel->styleSheet().contains("QLineEdit:focus { background: white }"));
    famil->setFocus();
    EXPECT_TRUE(personnel->styleSheet().contains("#C0DCC0")) << personnel->styleSheet().toStdString();
    EXPECT_FALSE(personnel->styleSheet().contains("QLineEdit { background: white }"));
    personnel->clear();
    from->setFocus();
    EXPECT_EQ(from->text(), state.Program_Tarikh);

    QTableView* grid = w.findChild<QTableView*>("DBG_Bimar");
    w.findChild<QAction*>("N_Del_Search")->trigger();
    EXPECT_TRUE(name->styleSheet().contains("#C0DCC0")) << "cleared: the empty colour";
    name->setText("a");
    QTest::keyClick(name, Qt::Key_Return);
    QHeaderView* h = grid->horizontalHeader();
    auto bold = [&](int section) { return grid->model()->headerData(section, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(); };
    const int famCol = 4;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(famCol) + 5, 5));
    EXPECT_TRUE(bold(famCol));
    EXPECT_FALSE(h->isSortIndicatorShown());
    EXPECT_FALSE(h->highlightSections()) << "a current row must not make every title bold";
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, 5));
    EXPECT_TRUE(bold(0));
    EXPECT_FALSE(bold(famCol));
}

// Patients changed while the registry was open: closing it tells the main window's status
// line that the patient list was read again, and how many there are.
TEST_P(RegistryCommandsTest, ClosingAfterAChangeTellsTheStatusLine) {
    QStringList status;
    modules::setHook("SMS_Status", [&](AppState&, const QVariantList& a) {
        status << a.value(0).toString();
        return QVariant();
    });
    struct Unhook { ~Unhook() { modules::setHook("SMS_Status", {}); } } unhook;
    state.Code_Bimar_Entekhabi = 1;
    {
        TF_Bimaran w(state);
        w.reject();
    }
    EXPECT_TRUE(status.isEmpty()) << "nothing changed";
    state.Taghir_Bimaran = true;
    {
        TF_Bimaran w(state);
        state.Taghir_Bimaran = true;   // a save meanwhile
        w.reject();
    }
    ASSERT_EQ(status.size(), 2);
    EXPECT_TRUE(status[0].startsWith(" bimaran open close  ...       "));
    EXPECT_TRUE(status[1].startsWith(" bimaran was updated  2 Record     "));
    EXPECT_FALSE(state.Taghir_Bimaran);

    // The status pair comes before the warning about an inactive patient.
    setting("settingb", "check_Active_Bimar_for_Paziresh", 1);
    db.exec("UPDATE bimaran SET Active = 0 WHERE code_bimar = ?", {1});
    state.setOpen("Open_F_Paziresh", true);
    modules::setHook("SMS_Status", [&](AppState&, const QVariantList& a) {
        messages << "status:" + a.value(0).toString();
        return QVariant();
    });
    messages.clear();
    {
        TF_Bimaran w(state);
        state.Taghir_Bimaran = true;
        w.reject();
    }
    state.setOpen("Open_F_Paziresh", false);
    ASSERT_EQ(messages.size(), 3) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith("status: bimaran open close"));
    EXPECT_TRUE(messages[1].startsWith("status: bimaran was updated"));
    EXPECT_EQ(messages[2], u("!!!      این فرد مجاز به پذیرش نمی باشد         !!! "));
}

// The registry asks the catalogue about its look-up tables once per connection, not again for
// each box and each opening, and takes its settings from one read of each settings row.
TEST_P(RegistryCommandsTest, OpeningAsksTheCatalogueOnceAndEachSettingsRowOnce) {
    state.Code_Bimar_Entekhabi = 0;
    { TF_Bimaran first(state); }
    QStringList sent;
    db.setTraceHook([&](const QString& sql) { sent << sql; });
    { TF_Bimaran again(state); }
    db.setTraceHook({});
    const QString all = sent.join('\n');
    EXPECT_TRUE(sent.filter(QRegularExpression("sqlite_master|PRAGMA table_info|information_schema")).isEmpty())
        << all.toStdString();
    for (const char* table : {"setting", "settinga", "settingb", "settingc", "settingd"})
        EXPECT_LE(sent.filter(QRegularExpression(QStringLiteral("FROM %1$").arg(QLatin1String(table)))).size(), 1)
            << table << "\n" << all.toStdString();
}

// The debtors' list opens on its first debtor with the form on him, a title sort keeps the
// patient shown current, so the delete key takes the patient the form shows; the delete then
// leaves the list on the row that took his place.
TEST_P(RegistryCommandsTest, TheDebtorsListsCommandsActOnTheRowTheFormShows) {
    put(3, {{"name", "Nima"}, {"famil", "Bahari"}, {"bedehi", 5000}});
    put(4, {{"name", "Mina"}, {"famil", "Jafari"}, {"bedehi", 3000}});
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    showActive(w);
    auto* grid = w.findChild<QTableView*>("DBG_Bimar");
    auto* code = w.findChild<QLineEdit*>("DBE_code_bimar");
    auto shownCode = [&] { return grid->model()->index(grid->currentIndex().row(), 0).data().toLongLong(); };
    QTest::keyClicks(w.findChild<QLineEdit*>("E_name"), "Ali");
    ASSERT_EQ(code->text(), "1");

    w.findChild<QAction*>("N_List_Bedehkaran")->trigger();
    ASSERT_EQ(grid->model()->rowCount(), 2);
    ASSERT_TRUE(grid->currentIndex().isValid()) << "the new list has a current row";
    EXPECT_EQ(shownCode(), 3);
    EXPECT_EQ(code->text(), "3") << "the form shows the current debtor, not the patient searched before";

    // A title sort keeps the patient the form shows current.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    ASSERT_EQ(code->text(), "4");
    grid->sortByColumn(0, Qt::AscendingOrder);
    ASSERT_EQ(grid->model()->index(1, 0).data().toLongLong(), 4);
    EXPECT_EQ(shownCode(), 4) << "title sort";
    EXPECT_EQ(code->text(), "4");

    w.findChild<QAction*>("N_Del")->trigger();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM bimaran WHERE code_bimar = 4").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM bimaran WHERE code_bimar = 1").toInt(), 1);
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(shownCode(), 3) << "the row that took the deleted patient's place";
    EXPECT_EQ(code->text(), "3");
}

// A list read again after a save reads on to the patient saved when he lies past its first
// page, so he stays current and the form on him, instead of the list coming back with none.
TEST_P(RegistryCommandsTest, ASavedPatientPastTheFirstPageStaysCurrent) {
    for (qint64 c = 10; c < 10 + PatientListModel::PageSize + 2; ++c)
        put(c, {{"name", "Nader"}, {"famil", QString::number(c)}, {"code_bimeh", 4}});
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    showActive(w);
    w.findChild<QCheckBox*>("CB_Exit_After_Save")->setChecked(false);
    auto* grid = w.findChild<QTableView*>("DBG_Bimar");
    QTest::keyClicks(w.findChild<QLineEdit*>("E_name"), "Nader");
    while (grid->model()->canFetchMore({})) grid->model()->fetchMore({});
    const int last = grid->model()->rowCount() - 1;
    ASSERT_EQ(last, PatientListModel::PageSize + 1);
    grid->setCurrentIndex(grid->model()->index(last, 0));
    const qint64 code = grid->model()->index(last, 0).data().toLongLong();
    ASSERT_GT(code, 0);

    w.editPatient();
    ASSERT_EQ(w.rowState(), RowState::Editing) << messages.join(" | ").toStdString();
    w.findChild<QLineEdit*>("DBE_pedar")->setText("Saved");
    w.savePatient();
    ASSERT_EQ(w.rowState(), RowState::Browsing) << messages.join(" | ").toStdString();
    ASSERT_TRUE(grid->currentIndex().isValid()) << "the list came back with no current row";
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), 0).data().toLongLong(), code);
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_code_bimar")->text(), QString::number(code));
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_pedar")->text(), "Saved");
}

// The opening list is a fixed set of rows: a patient deleted from it leaves it, and the
// patient that took his place is current with the form on him.
TEST_P(RegistryCommandsTest, APatientDeletedFromTheOpeningListLeavesIt) {
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    showActive(w);
    auto* grid = w.findChild<QTableView*>("DBG_Bimar");
    ASSERT_EQ(grid->model()->rowCount(), 2) << "the newest patients";
    ASSERT_EQ(grid->model()->index(0, 0).data().toLongLong(), 2);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    w.findChild<QAction*>("N_Del")->trigger();
    ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM bimaran WHERE code_bimar = 2").toInt(), 0) << messages.join(" | ").toStdString();
    ASSERT_EQ(grid->model()->rowCount(), 1) << "the deleted patient is still listed";
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), 0).data().toLongLong(), 1);
    EXPECT_EQ(w.findChild<QLineEdit*>("DBE_code_bimar")->text(), "1");
}

}  // namespace
