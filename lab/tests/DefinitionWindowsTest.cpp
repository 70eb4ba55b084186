/*
 * Drives the laboratory definition windows the way a user does: widgets are found by object name,
 * keys and clicks are sent to them, and what they stored is read back through the definitions
 * functions. Messages and yes/no questions go to a hook that records them, so no dialog waits for
 * a person. The shared application state carries the chosen test into a window and the picked
 * default result back out, so it has to be set before the window is built.
 */
#include "core/module/Registry.h"
#include "core/testing/TestDatabase.h"
#include "lab/definitions/DefaultResults.h"
#include "lab/definitions/NormalRanges.h"
#include "lab/definitions/Panels.h"
#include "lab/prompts_ui/Prompts.h"
#include "lab/definitions_ui/TF_Default_Natijeh_Azmayesh.h"
#include "lab/definitions_ui/TF_Tarif_Natayej_Azmayesh.h"
#include "lab/definitions_ui/TF_Tarif_Test_Azmayeshat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::definitions;

namespace {

class DefinitionWindowsTest : public test::DbTest {
protected:
    // Messages shown and questions asked, oldest first. Tests read them with takeLast, which also
    // removes the entry, so a later isEmpty check means nothing further was said.
    QStringList told, asked;
    // Reply given to each question. The hook reads it when the question comes, so a test can
    // change it midway.
    bool answer = true;
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.rights.insert("ab_tanzimat", 1);
        // Both lambdas hold this fixture's pointer, which is why TearDown clears the hook before
        // the fixture goes away.
        lab::prompts::setPromptHook({[this](const QString& t) { told << t; }, [this](const QString& t) { asked << t; return answer; }});
        // Emptied first so that codes 1 and 2 are free and the sex box offers just these two
        // sexes.
        db.exec("DELETE FROM gens");
        db.exec("INSERT INTO gens (code_gens, name_gens) VALUES (1, 'M'), (2, 'F')");
        db.exec("INSERT INTO Unit_Azmayeshat (code_unit, name_unit) VALUES (3, 'mg/dl')");
        // Tests refer to these items by radif, not by code_darman: 40 is FBS and 50 is CBC.
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, radif) VALUES (1, 'FBS', 10, 40), (2, 'CBC', 10, 50)");
    }
    void TearDown() override {
        lab::prompts::setPromptHook({});
        DbTest::TearDown();
    }
    // Uses EXPECT because ASSERT needs a void function. A wrong name is therefore reported, but
    // null is still returned and the caller's next use of it would crash.
    template <typename T> T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
};

TEST_P(DefinitionWindowsTest, NormalRangeWindowStoresTheTickedGroupAndAsksBeforeAddingAndDeleting) {
    TF_Tarif_Natayej_Azmayesh w(state);
    auto* radif = child<QLineEdit>(w, "E_Radif");
    auto* both = child<QCheckBox>(w, "CB_Zan_Ya_Mard");
    auto* pregnant = child<QCheckBox>(w, "CB_Zan_Bardar");
    auto* sex = child<QComboBox>(w, "DBLCB_Gens");
    auto* add = child<QPushButton>(w, "BitBtn_Add");

    enter(radif);
    EXPECT_EQ(told.takeLast(), ". رديف خالي مي باشد ");
    radif->setText("40");
    enter(radif);
    EXPECT_EQ(told.takeLast(), " .  هيچ تعريفي موجود نيست  ");

    // With neither box ticked, the first entry of the sex box counts as no choice. The refusal
    // must come before the question, so nothing is asked and no edit begins.
    sex->setCurrentIndex(0);
    add->click();
    EXPECT_EQ(told.takeLast(), QStringLiteral(". لطفا\" جنسيت و وضعيت را مشخص نمائيد "));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(w.editing());

    // The ticks exclude each other and set the sex aside.
    both->setChecked(true);
    pregnant->setChecked(true);
    EXPECT_FALSE(both->isChecked());
    EXPECT_FALSE(sex->isEnabled());
    add->click();
    EXPECT_EQ(asked.takeLast(), "  آيا مورد جديد اضافه شود ؟  ");
    ASSERT_TRUE(w.editing());
    child<QLineEdit>(w, "DBE_Low")->setText("70");
    child<QLineEdit>(w, "DBE_High")->setText("110");
    child<QComboBox>(w, "DBLCB_Unit")->setCurrentIndex(1);
    enter(child<QComboBox>(w, "DBLCB_Unit"));   // Enter in the unit box saves
    EXPECT_FALSE(w.editing());

    // Unticking gives the sex box back, so the second range is stored for sex 2 instead of the
    // pregnant group.
    pregnant->setChecked(false);
    EXPECT_TRUE(sex->isEnabled());
    sex->setCurrentIndex(sex->findData(2));
    add->click();
    child<QLineEdit>(w, "DBE_High")->setText("100");
    child<QLineEdit>(w, "DBE_Sharh_Normal")->setText("<200");
    child<QPushButton>(w, "BitBtn_Save")->click();

    const auto rows = rangesOfTest(db, 40);
    // Rows do not come back in the order saved: the pregnant range was stored first, yet it
    // follows the one for sex 2.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].code_gens, kPregnant);
    EXPECT_TRUE(rows[1].bardar);
    EXPECT_EQ(rows[1].low.value_or(-1), 70);
    EXPECT_EQ(rows[1].code_unit.value_or(-1), 3);
    EXPECT_EQ(rows[0].code_gens, 2);
    EXPECT_FALSE(rows[0].bardar);
    auto* list = child<QTableWidget>(w, "DBG_Normal");
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(1, 1)->text(), "+");
    // "<200" keeps its order in the right-to-left grid (not "200>"): marked left to right.
    const QString normal = list->item(0, 7)->text();
    EXPECT_TRUE(normal.startsWith(QChar(0x200E))) << normal.toStdString();
    // The mark is taken out before comparing, which shows that the cell adds nothing else to the
    // typed text.
    EXPECT_EQ(QString(normal).remove(QChar(0x200E)), "<200");

    // A row box holding letters leaves the definition unsaved and in edit.
    child<QPushButton>(w, "BitBtn_Edit")->click();
    radif->setText("4x");
    child<QPushButton>(w, "BitBtn_Save")->click();
    EXPECT_TRUE(w.editing());
    EXPECT_EQ(rangesOfTest(db, 40).size(), 2u);
    child<QPushButton>(w, "BitBtn_Cancel")->click();
    radif->setText("40");

    answer = false;
    child<QPushButton>(w, "BitBtn_Delete")->click();
    EXPECT_EQ(rangesOfTest(db, 40).size(), 2u);
    answer = true;
    child<QPushButton>(w, "BitBtn_Delete")->click();
    EXPECT_EQ(rangesOfTest(db, 40).size(), 1u);
    EXPECT_EQ(list->rowCount(), 1);
}

TEST_P(DefinitionWindowsTest, PanelWindowFindsTestsAddsItemsToTheCurrentOneAndGuardsNormalRanges) {
    // Panel 50 starts with one item, test 40, at order 1.
    PanelLine l{0, 50, 40, 1};
    savePanelLine(db, l);
    // No panel 77 exists, so opening the window must report that and fall back to a panel that
    // does.
    state.lab.Child_Radif_Entekhabi = 77;
    TF_Tarif_Test_Azmayeshat w(state);
    w.show();
    EXPECT_EQ(told.takeLast(), " . شماره مورد نظر پيدا نشد  ");
    EXPECT_EQ(w.currentTest(), 50);   // the item list follows whichever test is current
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" تعريف تست آزمايشات تعداد : 1   CBC"));

    auto* items = child<QTableWidget>(w, "DBG_Items");
    ASSERT_EQ(items->rowCount(), 1);
    EXPECT_EQ(items->item(0, 2)->text(), "FBS");
    w.appendItem();
    // Writing the cell is enough to store the line, as no save button is pressed before the lines
    // are read. The parent comes from the current test and the order follows the last one, 1
    // giving 2.
    items->item(1, 1)->setText("40");
    const auto lines = panelLines(db, 50);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].parent, 50);
    EXPECT_EQ(lines[1].priority, 2);
    EXPECT_EQ(lines[1].child, 40);

    // The right is withdrawn while the window is open, so the refusal shows it is checked at the
    // click and not just at opening.
    state.rights.insert("ab_tanzimat", 0);
    child<QPushButton>(w, "BitBtn_Natijeh_Normal")->click();
    EXPECT_EQ(told.takeLast(), " عدم مجوز ");
}

// A panel line's order and test number are typed in any digits; what is no whole number is
// refused naming the column and the line keeps what it holds.
TEST_P(DefinitionWindowsTest, APanelLineNumberThatIsNoWholeNumberIsRefusedNamingTheColumn) {
    PanelLine l{0, 50, 40, 1};
    savePanelLine(db, l);
    TF_Tarif_Test_Azmayeshat w(state);
    w.show();
    told.clear();
    auto* items = child<QTableWidget>(w, "DBG_Items");
    ASSERT_EQ(items->rowCount(), 1);
    struct Case { const char* typed; qint64 child; };   // child 0: refused, 40 kept
    // Persian and Arabic digits are both accepted, while a decimal, a letter and a slash are each
    // refused.
    for (const Case c : {Case{"۴۱", 41}, Case{"4.5", 0}, Case{"4a", 0}, Case{"4/5", 0}, Case{"٤٢", 42}}) {
        SCOPED_TRACE(c.typed);
        told.clear();
        // Read again for each case because they all edit the same line: the first leaves 41, so
        // the three refusals after it must keep 41.
        const qint64 before = panelLines(db, 50)[0].child;
        items->item(0, 1)->setText(QString::fromUtf8(c.typed));
        if (c.child) {
            EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
            EXPECT_EQ(panelLines(db, 50)[0].child, c.child);
        } else {
            // Exactly one message is required, and the check must stop the test here because
            // told[0] is read next.
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].contains(items->horizontalHeaderItem(1)->text())) << told[0].toStdString();
            EXPECT_EQ(panelLines(db, 50)[0].child, before);
        }
    }
}

// A new laboratory has no panel yet: its first one is added in the full list.
TEST_P(DefinitionWindowsTest, PanelWindowOnANewDatabaseAddsTheFirstPanelInTheFullList) {
    TF_Tarif_Test_Azmayeshat w(state);
    w.show();
    EXPECT_EQ(w.currentTest(), 0);
    auto* pages = child<QTabWidget>(w, "PageControl1");
    auto* list = child<QTableWidget>(w, "DBG_List");
    // The page is reached through the grid's parent, so the test does not depend on the order of
    // the tabs.
    pages->setCurrentWidget(list->parentWidget());
    child<QLineEdit>(w, "E_Code_Azmayesh_Filter")->setText("50");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Insert);
    ASSERT_EQ(list->rowCount(), 1);
    list->item(0, 1)->setText("40");
    QTest::keyClick(list, Qt::Key_Insert);   // without a test in the box the line waits for one
    ASSERT_EQ(list->rowCount(), 2);
    // Column 0 is the panel and column 1 the test in it. This line places test 50 inside its own
    // panel.
    list->item(0, 0)->setText("50");
    list->item(0, 1)->setText("50");
    EXPECT_EQ(panelTests(db), (std::vector<qint64>{50}));
    const auto lines = panelLines(db, 50);
    ASSERT_EQ(lines.size(), 2u);
    // The sum, 40 + 50 = 90, checks both items without relying on which line comes first.
    EXPECT_EQ(lines[0].child + lines[1].child, 90);
    // Returning to the first page must pick up the new panel, moving the current test from 0 to 50
    // without reopening the window.
    pages->setCurrentIndex(0);
    EXPECT_EQ(w.currentTest(), 50);
    EXPECT_EQ(child<QTableWidget>(w, "DBG_Items")->rowCount(), 2);
}

TEST_P(DefinitionWindowsTest, DefaultPickerHandsBackOnEnterAndNothingOnEsc) {
    for (const char* t : {"Negative", "Positive"}) {
        DefaultResult d{0, 40, t};
        saveDefaultResult(db, d);
    }
    state.lab.Child_Radif_Entekhabi = 40;
    for (auto [key, expected] : {std::pair{Qt::Key_Return, "Positive"}, {Qt::Key_Escape, ""}}) {
        // A leftover value is planted so that the Esc case passes only if the window clears it.
        state.lab.Natijeh_Pishfarz_Entekhabi = "stale";
        TF_Default_Natijeh_Azmayesh w(state);
        w.show();
        auto* grid = child<QTableWidget>(w, "DBG_Default");
        ASSERT_EQ(grid->rowCount(), 2);
        // The second row is chosen so that Enter has to hand back the current row and not simply
        // the first.
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, key);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(state.lab.Natijeh_Pishfarz_Entekhabi, QString(expected));
    }
    // A new row belongs to the item shown.
    TF_Default_Natijeh_Azmayesh w(state);
    // The row is stored as soon as it is appended, so the item's count read from the database goes
    // from 2 to 3.
    w.appendRow();
    EXPECT_EQ(defaultResults(db, 40).size(), 3u);
}

TEST_P(DefinitionWindowsTest, WindowsAreRegisteredUnderTheirClassNames) {
    for (const char* name : {"TF_Tarif_Natayej_Azmayesh", "TF_Tarif_Test_Azmayeshat", "TF_Default_Natijeh_Azmayesh"})
        EXPECT_TRUE(modules::hasWindow(name)) << name;
}

}  // namespace

// TEST_P only defines the cases; without this instantiation none of them would run.
CLINIC_ON_ENGINES(DefinitionWindowsTest);
