#include "core/module/Registry.h"
#include "core/tests/RecordingReportHost.h"
#include "lab/results/ResultHandOver.h"
#include "lab/results/ResultTexts.h"
#include "lab/results_ui/TF_Natije_Azmayesh.h"
#include "lab/tests/LabResultFixture.h"
#include "lab/prompts_ui/CellEditor.h"
#include "lab/prompts_ui/Prompts.h"

#include "core/prompts/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::results;

namespace {

class LabResultWindowTest : public test::LabResultTest {
protected:
    QStringList told, asked;
    bool answer = true;
    void SetUp() override {
        LabResultTest::SetUp();
        lab::prompts::setPromptHook({[this](const QString& t) { told << t; }, [this](const QString& t) { asked << t; return answer; }});
        define(11, lab::definitions::kBothSexes, false, 0, 150, "<150");
        addResult(11, 1, "150");
        addResult(12, 1, "40");
        addResult(13, 1);
        addResult(40, 2);
        handOrder(state, kOrder);
    }
    void TearDown() override {
        lab::prompts::setPromptHook({});
        LabResultTest::TearDown();
    }
    template <typename T> static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static int lineOf(QTableWidget* g, qint64 item) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->data(Qt::DisplayRole).toLongLong() == item) return r;
        return -1;
    }
};

TEST_P(LabResultWindowTest, OpensOnTheHandedOrderAndSavesTypedResultsWithRangeAndFlag) {
    TF_Natije_Azmayesh w(state);
    EXPECT_EQ(child<QLineEdit>(w, "E_Code_Noskheh")->text(), "501");
    EXPECT_EQ(child<QLabel>(w, "DBT_Name_Bimar")->text(), QStringLiteral("زهرا كريمي"));
    EXPECT_EQ(child<QLabel>(w, "DBT_Sen")->text(), QStringLiteral("34 ساله"));
    auto* g = child<QTableWidget>(w, "DBG_Natijeh");
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->horizontalHeaderItem(4)->text(), QStringLiteral("نتيجه"));
    const int line = lineOf(g, 11);
    g->item(line, 4)->setText("151");
    EXPECT_EQ(rowOf(11).alert, "H");
    EXPECT_EQ(rowOf(11).normal, "<150");
    EXPECT_EQ(g->item(lineOf(g, 11), 3)->text(), "H");
    EXPECT_EQ(g->item(lineOf(g, 11), 6)->text(), "<150");

    // Without the right to edit the typed change is refused and the grid shows the stored result.
    state.rights.remove("ab_edit_natije_azmayesh");
    g->item(lineOf(g, 11), 4)->setText("20");
    EXPECT_EQ(told.takeLast(), texts::noRight());
    EXPECT_EQ(rowOf(11).result, "151");
    EXPECT_EQ(g->item(lineOf(g, 11), 4)->text(), "151");
}

TEST_P(LabResultWindowTest, CalculatedValueReplacesAResultOnlyWhenTheUserAgrees) {
    TF_Natije_Azmayesh w(state);
    auto* g = child<QTableWidget>(w, "DBG_Natijeh");
    auto* key = w.findChild<QAction*>("N_Pishfarz");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->text(), QStringLiteral("پيش فرض نتيجه"));
    g->setCurrentCell(lineOf(g, 13), 4);
    key->trigger();
    EXPECT_EQ(rowOf(13).result, "70");
    EXPECT_TRUE(asked.isEmpty());

    db.exec("UPDATE natije_azmayeshat SET Natije_Azmayesh='200' WHERE child_radif=11");
    answer = false;
    g->setCurrentCell(lineOf(g, 13), 4);
    QTest::keyClick(g, Qt::Key_Exclam, Qt::ShiftModifier);
    EXPECT_EQ(asked.takeLast(), texts::replaceWithCalculated("70", "80"));
    EXPECT_EQ(rowOf(13).result, "70");
    answer = true;
    key->trigger();
    EXPECT_EQ(rowOf(13).result, "80");

    // A missing operand is named and nothing changes.
    db.exec("DELETE FROM natije_azmayeshat WHERE child_radif=12");
    key->trigger();
    EXPECT_EQ(told.takeLast(), texts::missingOperand("13 (LDL)", "12 (HDL)"));
    EXPECT_EQ(rowOf(13).result, "80");
}

TEST_P(LabResultWindowTest, PickedDefaultJoinsTheResultAndAnEmptyPickChangesNothing) {
    TF_Natije_Azmayesh w(state);
    auto* g = child<QTableWidget>(w, "DBG_Natijeh");
    QString pick = "Trace";
    qint64 handed = 0;
    w.setDefaultPicker([&](qint64 item) { handed = item; return pick; });
    auto* key = w.findChild<QAction*>("N_Pishfarz");
    g->setCurrentCell(lineOf(g, 40), 4);
    key->trigger();
    EXPECT_EQ(handed, 40);
    EXPECT_EQ(rowOf(40).result, "Trace");
    key->trigger();
    EXPECT_EQ(rowOf(40).result, "Trace,Trace");
    pick.clear();   // the picker closed by Esc
    key->trigger();
    EXPECT_EQ(rowOf(40).result, "Trace,Trace");
}

TEST_P(LabResultWindowTest, PrintButtonCountsAConfirmedSheetAndTheNumberBoxFindsOrders) {
    test::RecordingReportHost host;
    TF_Natije_Azmayesh w(state);
    child<QPushButton>(w, "BitBtn_Print")->click();
    EXPECT_EQ(asked.takeLast(), texts::printedCorrectly());
    EXPECT_EQ(host.previews.size(), 1);
    EXPECT_EQ(child<QLabel>(w, "DBT_Tedad_Print")->text(), "1");

    auto* box = child<QLineEdit>(w, "E_Code_Noskheh");
    box->setText("999");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(told.takeLast(), texts::noOrder());
    EXPECT_EQ(child<QTableWidget>(w, "DBG_Natijeh")->rowCount(), 0);
    box->setText("501");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(child<QTableWidget>(w, "DBG_Natijeh")->rowCount(), 4);

    // The search lists by prescription date; leaving the list loads its current order.
    addOrder(502, kMan, false);
    addResult(40, 2, {}, 502);
    child<QLineEdit>(w, "ME_Az_Tarikh")->setText("1403/05/01");
    child<QPushButton>(w, "BitBtn_Jostejo")->click();
    auto* list = child<QTableWidget>(w, "DBG_List");
    EXPECT_EQ(list->rowCount(), 2);
    list->setCurrentCell(1, 0);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(w.currentOrder(), 502);
    EXPECT_EQ(box->text(), "502");
}

// The patient code typed into its box stays there after Enter lists the patient's orders, and
// after a code that has none.
TEST_P(LabResultWindowTest, ThePatientCodeStaysInItsBoxAfterEnter) {
    TF_Natije_Azmayesh w(state);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* box = child<QLineEdit>(w, "E_Code_Bimar");
    for (const char* code : {"40", "77"}) {
        SCOPED_TRACE(code);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, code);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::qWait(20);
        EXPECT_EQ(box->text(), code);
    }
    EXPECT_EQ(told, QStringList{texts::noPatientOrders()});
    EXPECT_EQ(child<QTableWidget>(w, "DBG_List")->rowCount(), 1);
}

TEST_P(LabResultWindowTest, MenuItemOpensTheWindowAndDefinitionsNeedTheirRight) {
    ASSERT_TRUE(modules::hasWindow("TF_Natije_Azmayesh"));
    TF_Natije_Azmayesh w(state);
    w.findChild<QAction*>("N_Normal")->trigger();
    EXPECT_EQ(told.takeLast(), texts::noRight());
    w.findChild<QAction*>("N_List_Azmayeshat")->trigger();
    EXPECT_EQ(told.takeLast(), texts::noRightCatalogue());
}

// Opened on a handed order, what the user types lands in the first result, not in the
// order-number box.
TEST_P(LabResultWindowTest, OpensWithTheKeysOnTheFirstResult) {
    TF_Natije_Azmayesh w(state);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* g = child<QTableWidget>(w, "DBG_Natijeh");
    ASSERT_EQ(QApplication::focusWidget(), g);
    const qint64 first = g->item(0, 0)->data(Qt::DisplayRole).toLongLong();
    for (const char c : {'9', '5'}) QTest::keyClick(QApplication::focusWidget(), c);   // as the keyboard sends them
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, g) << "typing opened the result's editor";
    QTest::keyClick(editor, Qt::Key_Return);
    // The result is written once the editor has closed, which a busy machine may take a while for.
    for (int i = 0; i < 300 && rowOf(first).result != "95"; ++i) QTest::qWait(10);
    EXPECT_EQ(child<QLineEdit>(w, "E_Code_Noskheh")->text(), "501");
    EXPECT_EQ(rowOf(first).result, "95");
}

// Opened from the menu with no order handed over, the window shows the newest order with the
// keys on its first result; an order found by its number takes them there too.
TEST_P(LabResultWindowTest, AnOrderShownOrFoundTakesTheKeysToItsFirstResult) {
    handOrder(state, 0);
    TF_Natije_Azmayesh w(state);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* g = child<QTableWidget>(w, "DBG_Natijeh");
    ASSERT_GT(g->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->currentColumn(), 4);   // the result
    auto* number = child<QLineEdit>(w, "E_Code_Noskheh");
    number->setFocus();
    number->setText(QString::number(kOrder));
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->currentColumn(), 4);
    // A number of no order keeps the keys in the box.
    number->setFocus();
    number->setText("999999");
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), number);
}

// The user without the right types a result into the cell and presses Enter: the refusal is a
// real message box, closed with Enter as the user closes it. Nothing crashes, nothing is
// written and the cell shows the stored result again.
TEST_P(LabResultWindowTest, AResultTypedWithoutTheRightIsRefusedByItsBoxAndPutBack) {
    lab::prompts::setPromptHook({[this](const QString& t) {
                                     told << t;
                                     QTimer::singleShot(0, [] {
                                         if (QWidget* box = QApplication::activeModalWidget())
                                             QTest::keyClick(box, Qt::Key_Return);
                                     });
                                     prompting::messageBox(QApplication::activeWindow(), t);
                                 },
                                 {}});
    // The view closing an editor it no longer has is the fault that ends the program there.
    static QStringList viewWarnings;
    viewWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (m.contains("does not belong to this view")) viewWarnings << m;
    });
    state.rights.remove("ab_edit_natije_azmayesh");
    TF_Natije_Azmayesh w(state);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* g = child<QTableWidget>(w, "DBG_Natijeh");
    const int line = lineOf(g, 11);
    g->setFocus();
    g->setCurrentCell(line, 4);
    g->editItem(g->item(line, 4));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "20");
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 100 && told.isEmpty(); ++i) QTest::qWait(10);
    QTest::qWait(50);
    EXPECT_EQ(told.takeFirst(), texts::noRight());
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    EXPECT_EQ(rowOf(11).result, "150");
    EXPECT_EQ(g->item(lineOf(g, 11), 4)->text(), "150");
    EXPECT_FALSE(lab::prompts::CellEditor::open(g));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(viewWarnings.isEmpty()) << viewWarnings.join('|').toStdString();
}

}  // namespace

CLINIC_ON_ENGINES(LabResultWindowTest);
