/*
 * Drives the multi-select list and the link code list through their own widgets, against a
 * database seeded with two rows per table. Each case finds grids and buttons by object name, acts
 * on them as a user would, then checks the cells, the stored rows and what the window hands back
 * on closing. What the windows tell the user goes into a shared list, so a case can check the
 * count and the wording. The right to maintain link codes is put into the session state before the
 * window is built.
 */
#include "core/module/Registry.h"
#include "core/testing/TestDatabase.h"
#include "reception/pickers_ui/TF_List_Code_Ertebat.h"
#include "core/module/NamedHooks.h"
#include "reception/pickers_ui/TF_Multi_Select.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::pickers;

namespace {

class PickerWindowsTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 3;
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh, active) VALUES (5, 'B5', 1), (7, 'B7', 1)");
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh, active) VALUES (1, 'D1', 1), (2, 'D2', 1)");
        db.exec("INSERT INTO list_code_ertebat (code_ertebat, name_darman, r_azad) VALUES ('12', 'X', 1000), ('30', 'Y', 0)");
        db.exec("INSERT INTO darmanha_restriction (code_ertebat, days, repeat_num, description) VALUES "
                "('12', 30, 1, 'once'), ('30', 7, 2, 'twice')");
    }
    // Collects in the order told and is not emptied between windows of one test, so the sizes
    // checked below are running totals.
    QStringList told;
    // A template because the windows are different types that each have a tell member. It has to
    // run before the step that tells something, or the text misses the list.
    template <typename W> void quiet(W& w) {
        w.tell = [this](const QString& t) { told << t; };
    }
};
CLINIC_ON_ENGINES(PickerWindowsTest);

TEST_P(PickerWindowsTest, InsurerListTicksOnDoubleClickAndHandsBackTheChoice) {
    TF_Multi_Select w(state, Member::Insurers);
    quiet(w);
    EXPECT_EQ(w.objectName(), "TF_Bimeha");
    auto* grid = w.findChild<QTableWidget*>("DBG_bimeha");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->rowCount(), 2);
    // Emitting the signal directly spares the test from showing the window and working out a mouse
    // position.
    emit grid->cellDoubleClicked(0, 0);
    EXPECT_EQ(grid->item(0, 2)->text(), "*");
    // Row 0 is already ticked here. The button must leave that tick alone and add row 1; if it
    // toggled, insurer 5 would drop out of the choice below.
    w.findChild<QPushButton*>("BB_Select_All")->click();
    EXPECT_EQ(grid->item(1, 2)->text(), "*");
    w.accept();
    EXPECT_EQ(w.choice().numbers(), (QList<qint64>{5, 7}));
    EXPECT_TRUE(told.isEmpty());
}

TEST_P(PickerWindowsTest, DepartmentListSaysSoBelowTwoAndHandsBackTheCurrentRow) {
    TF_Multi_Select w(state, Member::Departments);
    quiet(w);
    EXPECT_FALSE(w.findChild<QPushButton*>("BB_Select_All"));
    auto* grid = w.findChild<QTableWidget*>("DBG_Bakhshha");
    ASSERT_EQ(grid->rowCount(), 2);
    emit grid->cellDoubleClicked(1, 1);
    // Escape closes this list as accepted. One tick is too few for a multiple choice, so the
    // choice is not in force and the message is told, yet the current row's code 2 is still handed
    // back.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.currentCode(), "2");
    EXPECT_FALSE(w.choice().inForce());
    EXPECT_EQ(told, QStringList{QStringLiteral(". حداقل باید دو بخش انتخاب شود   ")});

    // Opened to pick one department, it closes on the current row without that message.
    TF_Multi_Select one(state, Member::Departments);
    quiet(one);
    // Set before the key press, because it decides how the closing treats a list with fewer than
    // two ticks.
    one.singlePick = true;
    auto* oneGrid = one.findChild<QTableWidget*>("DBG_Bakhshha");
    oneGrid->setCurrentCell(0, 1);
    QTest::keyClick(oneGrid, Qt::Key_Return);
    EXPECT_EQ(one.currentCode(), "1");
    // The one message is the first window's; this window added none.
    EXPECT_EQ(told.size(), 1);
}

TEST_P(PickerWindowsTest, LinkCodeListWithoutTheRightTicksButDoesNotEdit) {
    // The list must also be registered under its class name, not merely be constructible here.
    ASSERT_TRUE(modules::hasWindow("TF_List_Code_Ertebat"));
    TF_List_Code_Ertebat w(state);
    quiet(w);
    auto* grid = w.findChild<QTableWidget*>("DBG_List_Code_Ertebat");
    ASSERT_EQ(grid->rowCount(), 2);   // no blank row for a new code
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(w.findChild<QToolButton*>("DBN_Insert")->isEnabled());
    emit grid->cellDoubleClicked(1, 0);   // code 30: ticked, so it comes first and stays current
    EXPECT_EQ(grid->item(0, 0)->text(), "30");
    EXPECT_EQ(grid->item(0, 2)->text(), "+");
    EXPECT_EQ(grid->currentRow(), 0);
    // The code search narrows both pages; the memo shows the current restriction's text.
    w.findChild<QLineEdit*>("E_Code_Ertebat")->setText("3");
    // The text "3" occurs in code 30 but not in 12, so one code and its one restriction remain.
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(w.findChild<QTableWidget*>("DBG_darmanha_restriction")->rowCount(), 1);
    EXPECT_EQ(w.findChild<QPlainTextEdit*>("DBM_Description")->toPlainText(), "twice");
    w.accept();
    EXPECT_EQ(w.closing().code, "30");
    EXPECT_EQ(w.closing().name, "Y");
    // Only code 30 was ticked. It comes back as a single code with its name, while the multiple
    // choice stays out of force and the user is told why.
    EXPECT_FALSE(w.closing().choice.inForce());
    EXPECT_EQ(told, QStringList{QStringLiteral(". حداقل باید دو انتخاب انجام شود  ")});
}

// Closed on a row without a code (the blank row of a maintainer), the list empties the
// handed-back code and leaves the name picked before as it was.
TEST_P(PickerWindowsTest, LinkCodeListClosedOnARowWithoutCodeKeepsTheName) {
    state.rights.insert("ab_tanzimat", 1);
    state.service.Code_Ertebat_Entekhabi = "12";
    state.service.Name_Darman_Entekhabi = "Before";
    // The hook shows the window modally and returns only after it closes, so the steps are queued
    // first and run inside the window's own event loop.
    QTimer::singleShot(0, [this] {
        auto* w = qobject_cast<TF_List_Code_Ertebat*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        // The hook builds the window itself, so its messages can be caught only from here on.
        quiet(*w);
        auto* grid = w->findChild<QTableWidget*>("DBG_List_Code_Ertebat");
        grid->setCurrentCell(grid->rowCount() - 1, 1);   // the blank row at the foot
        // Even a rejected close hands the row back: the code 12 set above becomes empty.
        w->reject();
    });
    modules::callHook("TF_List_Code_Ertebat", state, {});
    EXPECT_TRUE(state.service.Code_Ertebat_Entekhabi.isEmpty());
    EXPECT_EQ(state.service.Name_Darman_Entekhabi, "Before");
}

TEST_P(PickerWindowsTest, LinkCodeListMaintainedWithTheRight) {
    state.rights.insert("ab_tanzimat", 1);
    TF_List_Code_Ertebat w(state);
    quiet(w);
    auto* grid = w.findChild<QTableWidget*>("DBG_List_Code_Ertebat");
    ASSERT_EQ(grid->rowCount(), 3);   // the blank row at the foot adds a code
    EXPECT_FALSE(grid->editTriggers() & QAbstractItemView::AnyKeyPressed);
    // Until this box is checked a key press does not open a cell, which guards stored codes
    // against stray typing.
    w.findChild<QCheckBox*>("ChB_Auto_Edit")->setChecked(true);
    EXPECT_TRUE(grid->editTriggers() & QAbstractItemView::AnyKeyPressed);
    grid->item(2, 1)->setText("Z");       // a name alone waits for its code
    grid->item(2, 0)->setText("45");
    // Lets work queued by the cell change run before the stored row and the grid are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(db.scalar("SELECT name_darman FROM list_code_ertebat WHERE code_ertebat='45'").toString(), "Z");
    // Three stored codes, 12, 30 and 45, plus a fresh blank row for the next one.
    EXPECT_EQ(grid->rowCount(), 4);
    grid->item(0, 0)->setText("30");      // onto another code: refused, nothing changes
    QCoreApplication::processEvents();
    ASSERT_EQ(told.size(), 1);
    // The refused rename must leave 12 stored under its own code.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM list_code_ertebat WHERE code_ertebat='12'").toLongLong(), 1);

    // A new restriction through the navigator: insert, fill, post.
    w.findChild<QLineEdit*>("E_Code_Ertebat")->setText("45");
    auto* r = w.findChild<QTableWidget*>("DBG_darmanha_restriction");
    // Code 45 was added a moment ago and has no restriction yet, so the narrowed page is empty.
    EXPECT_EQ(r->rowCount(), 0);
    w.findChild<QToolButton*>("DBN_Insert")->click();
    ASSERT_EQ(r->rowCount(), 1);
    // The inserted row already carries code 45, so only the days, the count and the text are
    // filled in.
    EXPECT_EQ(r->item(0, 0)->text(), "45");
    r->item(0, 1)->setText("10");
    r->item(0, 2)->setText("x");
    w.findChild<QPlainTextEdit*>("DBM_Description")->setPlainText("ten days");
    w.findChild<QToolButton*>("DBN_Post")->click();
    // The first message was the refused rename, the second is for "x". The row keeps its other
    // values, so correcting the count is enough for the next post.
    EXPECT_EQ(told.size(), 2);            // not a number: stays in edit
    r->item(0, 2)->setText("1");
    w.findChild<QToolButton*>("DBN_Post")->click();
    EXPECT_EQ(db.scalar("SELECT description FROM darmanha_restriction WHERE code_ertebat='45' AND days=10 AND repeat_num=1")
                  .toString(),
              "ten days");

    // Editing a stored row: only that row takes typing, and the cursor stays on it until posted.
    w.findChild<QLineEdit*>("E_Code_Ertebat")->clear();
    // With the search cleared the page holds one restriction each for 12, 30 and 45.
    ASSERT_EQ(r->rowCount(), 3);
    w.findChild<QToolButton*>("DBN_First")->click();
    w.findChild<QToolButton*>("DBN_Edit")->click();
    EXPECT_TRUE(r->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(r->item(1, 1)->flags() & Qt::ItemIsEditable);
    // Next must do nothing while row 0 is open, otherwise the 60 typed below could end up being
    // posted for another row.
    w.findChild<QToolButton*>("DBN_Next")->click();
    EXPECT_EQ(r->currentRow(), 0);
    r->item(0, 1)->setText("60");
    w.findChild<QToolButton*>("DBN_Post")->click();
    // Row 0 belongs to code 12, whose days go from the seeded 30 to 60.
    EXPECT_EQ(db.scalar("SELECT days FROM darmanha_restriction WHERE code_ertebat='12'").toLongLong(), 60);
    // Posting ends the edit, so the row is read-only again.
    EXPECT_FALSE(r->item(0, 1)->flags() & Qt::ItemIsEditable);
}

}  // namespace
