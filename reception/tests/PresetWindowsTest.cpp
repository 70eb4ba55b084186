#include "core/module/Registry.h"
#include "core/testing/TestDatabase.h"
#include "reception/presets/Presets.h"
#include "reception/presets_ui/TF_Short_Cut_Key.h"
#include "reception/presets_ui/TF_Tarif_Visit_Pezeshkan.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::presets;

namespace {

// Stands in for the service picker: hands back a fixed line and counts its openings.
struct FakePicker {
    qint64 bimeh = 10, bakhsh = 3, darman = 30, pezeshk = 101, dastyar = 0;
    int opened = 0;
    void operator()(AppState& s, QWidget*) {
        ++opened;
        s.Code_Bimeh_Entekhabi = bimeh;
        s.reception.Code_Bakhsh_Entekhabi = bakhsh;
        s.Code_Darman_Entekhabi = darman;
        s.Code_Pezeshk_Entekhabi = pezeshk;
        s.Code_Dastyar_Entekhabi = dastyar;
        s.Code_Takhasos_Entekhabi = 2;
        s.Name_Pezeshk_Entekhabi = "Dr";
        s.reception.Name_Bimeh_Entekhabi = "Ins";
        s.reception.Name_Bakhsh_Entekhabi = "Dept";
        s.service.Name_Darman_Entekhabi = "Visit";
        s.reception.Name_Dastyar_Entekhabi = "Asst";
    }
};

class PresetWindowsTest : public test::DbTest {
protected:
    FakePicker picker;
    QStringList told;
    template <class W>
    void wire(W& w) {
        w.pick = [this](AppState& s, QWidget* p) { picker(s, p); };
        w.tell = [this](const QString& t) { told << t; };
    }
    static void typeInto(QTableWidget* g, int row, int column, const QString& text) {
        g->item(row, column)->setText(text);   // what the cell's editor commits
        QCoreApplication::processEvents();     // the window refills its grid afterwards
    }
};
CLINIC_ON_ENGINES(PresetWindowsTest);

TEST_P(PresetWindowsTest, VisitServiceWindowStoresPickedRowsAndRefusesASecondForTheSamePair) {
    TF_Tarif_Visit_Pezeshkan w(state);
    wire(w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTableWidget* g = w.grid();
    ASSERT_EQ(g->rowCount(), 0);

    // On an empty grid Enter makes a row from the pick; the row number is then typed.
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(picker.opened, 1);
    ASSERT_EQ(g->rowCount(), 1);
    typeInto(g, 0, 0, "7");
    auto rows = visitServices(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::tuple(rows[0].radif_pezeshk, rows[0].code_bimeh, rows[0].code_bakhsh, rows[0].code_darman),
              std::tuple(7, 10, 3, 30));

    // Typing over a stored row does not start editing it.
    g->setCurrentCell(0, 0);
    QTest::keyClicks(g, "9");
    for (QLineEdit* editor : g->findChildren<QLineEdit*>()) EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(visitServices(db)[0].radif_pezeshk, 7);

    // A new row for the same doctor row number, then a pick of the same insurer: refused.
    QTest::keyClick(g, Qt::Key_Insert);
    ASSERT_EQ(g->rowCount(), 2);
    QTest::keyClicks(g, "7");   // typed on the keyboard; its Enter only ends the edit
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(picker.opened, 1);
    EXPECT_TRUE(told.isEmpty());   // insurer 0 so far: another pair
    ASSERT_EQ(visitServices(db).size(), 2u);
    g->setCurrentCell(1, 0);
    picker.bakhsh = 4;
    w.pickForCurrentRow();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.front(), msg::duplicateVisitService(7, 10));
    rows = visitServices(db);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].code_bimeh, 0);
    EXPECT_EQ(g->rowCount(), 2);

    // Another insurer for it is fine, and the desk finds that one.
    picker.bimeh = 11;
    g->setCurrentCell(1, 0);
    const QPoint at = g->visualItemRect(g->item(1, 0)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);   // the press a double-click starts with
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(picker.opened, 3);
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active, radif) VALUES (101, 'Dr', 1, 7)");
    const QuickVisitLookup found = visitByDoctorRow(db, 7, 11);
    ASSERT_TRUE(found.visit.has_value());
    EXPECT_EQ(found.visit->code_bakhsh, 4);
}

TEST_P(PresetWindowsTest, AVisitServiceRowIsDeletedOnlyWhenTheUserAgrees) {
    saveVisitService(db, {0, 7, 10, 3, 30});
    TF_Tarif_Visit_Pezeshkan w(state);
    wire(w);
    bool agree = false;
    w.ask = [&](const QString&) { return agree; };
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTableWidget* g = w.grid();
    g->setFocus();
    for (const bool answer : {false, true}) {
        agree = answer;
        g->setCurrentCell(0, 0);
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(visitServices(db).size(), answer ? 0u : 1u);
        EXPECT_EQ(g->rowCount(), answer ? 0 : 1);
    }
    // A row being added goes with Esc, and nothing was stored for it.
    QTest::keyClick(g, Qt::Key_Insert);
    ASSERT_EQ(g->rowCount(), 1);
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_EQ(g->rowCount(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(visitServices(db).empty());
}

TEST_P(PresetWindowsTest, ShortcutWindowFillsAKeyFromThePickerAndTakesTypedCodes) {
    TF_Short_Cut_Key w(state);
    wire(w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTableWidget* g = w.grid();
    ASSERT_EQ(g->rowCount(), 21);
    EXPECT_EQ(g->item(9, 0)->text(), "11");
    EXPECT_FALSE(g->item(9, 0)->flags() & Qt::ItemIsEditable);

    // Key 11 (Ctrl+F1) through Edit (F7): the picker's line and its description.
    g->setCurrentCell(9, 1);
    QTest::keyClick(g, Qt::Key_F7);
    EXPECT_TRUE(QTest::qWaitFor([this] { return picker.opened == 1; }));   // a button's shortcut clicks it animated
    const ShortcutPreset p = *presetOfKey(db, 11);
    EXPECT_EQ(std::tuple(p.code_bimeh, p.code_bakhsh, p.code_darman, p.code_pezeshk, p.code_takhasos),
              std::tuple(10, 3, 30, 101, 2));
    EXPECT_EQ(p.sharh_darman, "Ins - Dept - Visit - Dr - Asst");
    EXPECT_EQ(w.findChild<QLabel*>("L_Sharh_Darman")->text(), p.sharh_darman);
    EXPECT_EQ(w.findChild<QPushButton*>("BB_Edit")->toolTip(), QStringLiteral("ويرايش (F7)"));

    // Count and subsidy typed in the grid; the description stays; letters are refused.
    typeInto(g, 9, 4, "3");
    typeInto(g, 9, 8, "6");
    typeInto(g, 9, 1, "31");
    typeInto(g, 9, 7, "x");
    ASSERT_EQ(told.size(), 1);
    const ShortcutPreset typed = *presetOfKey(db, 11);
    EXPECT_EQ(std::tuple(typed.tedad_darman, typed.code_yaraneh, typed.code_darman, typed.code_mokammel),
              std::tuple(3, 6, 31, 0));
    EXPECT_EQ(typed.sharh_darman, p.sharh_darman);
    EXPECT_EQ(g->item(9, 7)->text(), "0");
    // Typed on the keyboard: Enter ends the cell's edit and does not open the picker.
    g->setCurrentCell(9, 4);
    QTest::keyClicks(g, "5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(presetOfKey(db, 11)->tedad_darman, 5);
    EXPECT_EQ(picker.opened, 1);
    // Another key's row is untouched.
    EXPECT_EQ(presetOfKey(db, 12)->code_darman, 0);
}

TEST_P(PresetWindowsTest, TheDeskOpensBothWindowsByClassName) {
    for (const char* name : {"TF_Tarif_Visit_Pezeshkan", "TF_Short_Cut_Key"}) {
        SCOPED_TRACE(name);
        const WindowFactory create = modules::window(name);
        ASSERT_TRUE(bool(create));
        std::unique_ptr<QWidget> w(create(state, nullptr));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), name);
    }
}

// The key rows are only changed: the window's add, delete, save and cancel are there, off,
// each saying why.
TEST_P(PresetWindowsTest, ShortcutWindowOffersOnlyTheEdit) {
    TF_Short_Cut_Key w(state);
    EXPECT_TRUE(w.findChild<QPushButton*>("BB_Edit")->isEnabled());
    for (const char* name : {"BB_Add", "BB_Del", "BB_Save", "BB_Cancel"}) {
        auto* b = w.findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->isEnabled()) << name;
        EXPECT_FALSE(b->toolTip().isEmpty()) << name;
    }
}

}  // namespace
