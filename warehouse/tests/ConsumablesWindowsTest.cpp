// The consumables store's windows and the transfer commands, driven as a user would.
#include "core/module/NamedHooks.h"
#include "core/display/DateBox.h"
#include "warehouse/consumables/ConsumablesTexts.h"
#include "warehouse/consumables_ui/TF_kardex_daro.h"
#include "warehouse/documents_ui/TF_Anbar.h"
#include "warehouse/consumables_ui/TForm_Mojodi_Daro.h"
#include "warehouse/consumables_ui/TForm_Vorod_Daro.h"
#include "warehouse/tests/ConsumablesFixture.h"
#include "warehouse/transfers/TransferTexts.h"
#include "warehouse/transfers_ui/TF_Select_Anbar.h"
#include "warehouse/transfers_ui/TransferCommands.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::warehouse;
using namespace clinic::warehouse::consumables;

namespace {

// The lists collect what the code under test says and asks. Tests plug them in through the tell
// and ask callbacks, so messages can be checked without anyone answering a box.
class ConsumablesWindowsTest : public test::ConsumablesFixture {
protected:
    QStringList told;
    QStringList asked;
};
CLINIC_ON_ENGINES(ConsumablesWindowsTest);

TEST_P(ConsumablesWindowsTest, StockTableComputesAndSortsByTitle) {
    linkCode("101", "سرم");
    linkCode("102", "گاز");
    entry("101", "1405/01/01", 5);
    visit("102", "1405/01/01", 1);
    TForm_Mojodi_Daro w(state);
    // The stocks are 5-0=5 for 101 and 0-1=-1 for 102, so 102 comes first before any title is
    // clicked.
    w.compute();
    QTableWidget* g = w.grid();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), "102");
    EXPECT_EQ(g->item(0, 2)->text(), "-1");
    emit g->horizontalHeader()->sectionClicked(2);   // already lowest first: ascending
    EXPECT_EQ(g->item(0, 0)->text(), "102");
    EXPECT_TRUE(g->horizontalHeaderItem(2)->font().bold());
    emit g->horizontalHeader()->sectionClicked(2);   // again: descending
    EXPECT_EQ(g->item(0, 0)->text(), "101");
    // Another title starts ascending again, whatever the direction of the last one: a descending
    // order carried over would put 102 first. The bold mark leaves the stock column.
    emit g->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(g->item(0, 0)->text(), "101");
    EXPECT_FALSE(g->horizontalHeaderItem(2)->font().bold());
}

TEST_P(ConsumablesWindowsTest, EntryWindowAddsSavesAndShowsTheStock) {
    linkCode("101", "سرم");
    visit("101", "1405/01/01", 4);
    TForm_Vorod_Daro w(state);
    w.tell = [this](const QString& t) { told << t; };
    w.ask = [this](const QString& q) { asked << q; return true; };

    // A new entry gets the working date of the state, 1405/02/10, in both the entry day and the
    // expiry.
    w.add();
    ASSERT_EQ(w.mode(), TForm_Vorod_Daro::Mode::Adding);
    EXPECT_EQ(w.box("DBE_Tarikh")->text(), "1405/02/10");
    EXPECT_EQ(w.box("DBE_Exp_Tarikh")->text(), "1405/02/10");
    w.box("DBE_Code_Ertebat")->setText("101");
    w.box("DBE_Tedad")->setText("۱۲a");
    w.save();
    ASSERT_EQ(told.size(), 1);                 // letters in the count: refused, still adding
    EXPECT_EQ(w.mode(), TForm_Vorod_Daro::Mode::Adding);
    w.box("DBE_Tedad")->setText("12");
    QTest::keyClick(w.box("DBE_Sharh"), Qt::Key_Return);   // Enter in the description saves
    EXPECT_EQ(w.mode(), TForm_Vorod_Daro::Mode::Browse);
    ASSERT_EQ(w.rows().size(), 1u);
    EXPECT_EQ(w.grid()->item(0, 2)->text(), "سرم");
    // 12 entered less the 4 of the visit. The tooltip puts the code in front of the same sum.
    EXPECT_EQ(w.stockLabel()->text(), "12-4=8");
    EXPECT_EQ(w.stockLabel()->toolTip(), QStringLiteral("موجودي 101=12-4=8"));

    // The search box's code: stock and history; without a code, the message.
    w.searchStock();
    EXPECT_EQ(told.last(), texts::NoLinkCode);
    w.box("E_S_Code_Ertebat")->setText("101");
    w.searchStock();
    EXPECT_EQ(told.last(), "12-4=8");

    // Rights come before the question.
    state.rights.remove("ab_del_anbar");
    // Emptied so that the check below covers remove() alone. The window was built while the right
    // was still held, so the refusal shows that the right is read when the command runs.
    asked.clear();
    w.remove();
    EXPECT_EQ(told.last(), texts::NoRight);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_P(ConsumablesWindowsTest, StockCardShowsTheRebuiltCode) {
    entry("101", "1405/01/01", 5);
    visit("101", "1405/01/02", 2);
    TF_kardex_daro w(state);
    QStringList messages;
    w.tell = [&](const QString& t) { messages << t; };
    // No rebuild is called here, yet the second row is the derived day with 5-2=3: showCode() has
    // to do the rebuild itself. The title uses the name passed in, as 101 is not in the link-code
    // list.
    w.showCode("101", "سرم");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("سرم -- 101"));
    ASSERT_EQ(w.cardGrid()->rowCount(), 2);
    EXPECT_EQ(w.cardGrid()->item(1, 3)->text(), "3");
    ASSERT_EQ(w.dayGrid()->rowCount(), 1);
    EXPECT_EQ(w.dayGrid()->item(0, 1)->text(), "2");
    // Starting at 1405/01/02 drops the entry of 1405/01/01 and leaves the consumption row.
    w.fromBox()->setText("1405/01/02");
    w.search();
    EXPECT_EQ(w.cardGrid()->rowCount(), 1);
    QTest::keyClick(w.dayGrid(), Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{texts::DayDetailsAsk});
}

TEST_P(ConsumablesWindowsTest, StorePickerHandsBackTheRowUnderTheCursorAlsoOnEsc) {
    // The insert adds one active store and one closed one. The grid still has 2 rows, so the fresh
    // database already holds an active store, and store 2 sits at row index 1.
    db.exec("INSERT INTO anbar (code_anber, Name_Anbar, active) VALUES (2, 'داروخانه', 1), (5, 'بسته', 0)");
    warehouse::transfers::TF_Select_Anbar w(state);
    ASSERT_EQ(w.grid()->rowCount(), 2);   // active stores only
    w.grid()->setCurrentCell(1, 0);
    // Cleared first, so the 2 found at the end can only have come from closing the window.
    state.warehouse.Code_Anbar_Entekhabi = 0;
    w.show();
    QTest::keyClick(w.grid(), Qt::Key_Escape);
    EXPECT_EQ(state.warehouse.Code_Anbar_Entekhabi, 2);
}

TEST_P(ConsumablesWindowsTest, TransferCommandAsksTheRightFirstAndShowsTheReply) {
    int picked = 0;
    // Takes the place of the store picker: it chooses store 2 at once and counts its calls. It
    // holds a reference to the local counter, so it must not outlive this test.
    modules::setHook("TF_Select_Anbar", [&](AppState& s, const QVariantList&) {
        ++picked;
        s.warehouse.Code_Anbar_Entekhabi = 2;
        return QVariant();
    });
    db.exec("INSERT INTO anbar (code_anber, Name_Anbar, active) VALUES (2, 'داروخانه', 1)");
    const auto tell = [this](const QString& t) { told << t; };
    state.rights.remove("ab_insert_anbar");
    warehouse::transfers::transferToStore(state, nullptr, {999, "0"}, tell);
    // The picker must not open for a user without the right, so the count stays 0.
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(told.last(), warehouse::transfers::texts::NoRight);

    state.rights["ab_insert_anbar"] = 1;
    // A first value of 0 means no line is current. The one message so far is the earlier refusal,
    // and it must stay the only one.
    warehouse::transfers::transferToStore(state, nullptr, {0, "0"}, tell);   // no current line: nothing happens
    EXPECT_EQ(told.size(), 1);
    warehouse::transfers::transferToStore(state, nullptr, {999, "0"}, tell);
    EXPECT_EQ(told.last(), "S_Result = 0\n\r\n\rS_Message = " + warehouse::transfers::texts::NotSaved);
    // Clears the hook before the counter goes out of scope. A failed EXPECT still gets here, while
    // an ASSERT added above would return early and skip it.
    modules::setHook("TF_Select_Anbar", {});
}

TEST_P(ConsumablesWindowsTest, TheDocumentWindowOffersBothTransfers) {
    // Set before the window is built, because the menu is read straight after construction.
    state.warehouse.Code_Noa_Anbar_Jari = 2;
    warehouse::TF_Anbar w(state);
    QStringList captions;
    for (QAction* a : w.commandsMenu()->actions()) captions << a->text();
    // contains() compares whole captions, so a changed space is enough to fail, including the
    // double one in the second caption.
    EXPECT_TRUE(captions.contains(QStringLiteral("انتقال به انبار دیگر از سند خروج")));
    EXPECT_TRUE(captions.contains(QStringLiteral("ثبت ورود  به انبارک مصرف از سند خروج")));
}

}  // namespace
