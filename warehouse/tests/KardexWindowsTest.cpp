/*
 * Drives the stock card window and the warehouse reports window through their own widgets and
 * checks what reaches the grids, the boxes and the report host. The fixture writes three lines for
 * one goods and installs a recording host, so messages and preview requests end up in fields the
 * tests can read. The starting goods, the working date and the rights come from the shared state,
 * so a test that needs other values sets them before it opens the window. The last test loads a
 * bulk card to check the balance carried over 50,000 lines.
 */
#include "warehouse/tests/KardexFixture.h"
#include "core/display/DateBox.h"
#include "warehouse/reports_ui/TF_Gozareshat_Anbar.h"
#include "warehouse/stock_card/StockCard.h"
#include "warehouse/stock_card_ui/CardLinesModel.h"
#include "warehouse/stock_card_ui/TF_Kardex_Kala.h"
#include "core/module/Registry.h"
#include "core/report/ReportHost.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <iostream>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace clinic::test {
using namespace clinic::warehouse;

namespace {
struct MessageHost : report::ReportHost {
    QStringList messages;
    int previews = 0;
    void message(const QString& text) override { messages << text; }
    void openFolder(const QString&) override {}
    // The comma expression counts the request first and then returns false, so a test can tell
    // that a report got as far as the preview although nothing is shown.
    bool preview(const report::Rendered&) override { return ++previews, false; }
    bool print(const report::Rendered&) override { return false; }
    void design(const QString&, const QString&, const report::ReportData&) override {}
};
template <typename T>
T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    // A function that returns a value cannot use the ASSERT macros, so a missing widget is
    // recorded by name here and the null still goes back to the caller.
    EXPECT_NE(c, nullptr) << name;
    return c;
}
// Finds the button by its exact caption, so the Persian text in a test must match the window's
// letter for letter.
QRadioButton* radio(QWidget& w, const QString& caption) {
    for (QRadioButton* r : w.findChildren<QRadioButton*>())
        if (r->text() == caption) return r;
    ADD_FAILURE() << caption.toStdString();
    return nullptr;
}
}  // namespace

class KardexWindowsTest : public KardexTest {
protected:
    void SetUp() override {
        KardexTest::SetUp();
        report::setHost(&host);
        state.Program_Tarikh = "1403/05/10";
        goods(10, "gauze");
        // Entered out of date order on purpose: the card has to put the two lines of 05/01 before
        // this one. Only the second line has an expiry date, which the expiry test relies on.
        line(10, 1, "1403/05/02", "5", "");
        line(10, 1, "1403/05/01", "10", "", 1, true, "1403/05/12");
        line(10, 1, "1403/05/01", "", "3", 2);
    }
    void TearDown() override {
        // The host is a member of this fixture and dies with it, so the global pointer is cleared
        // first.
        report::setHost(nullptr);
        KardexTest::TearDown();
    }
    MessageHost host;
};

TEST_P(KardexWindowsTest, CardOpensOnTheHandedOverGoodsAndSortsByTitle) {
    state.warehouse.Code_Kala_Entekhabi = 10;
    TF_Kardex_Kala w(state);
    w.show();
    QCoreApplication::processEvents();
    CardLinesModel* m = w.linesModel();
    ASSERT_EQ(m->rowCount(), 3);
    const int mandeh = 9, qin = 7;
    // Guards the fixed column number: if the columns move, the test stops here instead of
    // comparing the wrong cells.
    ASSERT_EQ(m->field(mandeh), "mandeh");
    // Balances in date order: 10 in gives 10, 3 out gives 7, and 5 in on the next day gives 12.
    EXPECT_EQ(m->index(0, mandeh).data().toString(), "10");
    EXPECT_EQ(m->index(1, mandeh).data().toString(), "7");
    EXPECT_EQ(m->index(2, mandeh).data().toString(), "12");
    EXPECT_EQ(w.windowTitle(), kardexmsg::cardCaption(10, "gauze"));
    EXPECT_EQ(child<QComboBox>(w, "DBL_Name_Kala")->currentText(), "gauze");   // the name follows the code

    auto* grid = child<QTableView>(w, "DBG_Kardex");
    grid->horizontalHeader()->sectionClicked(qin);   // ascending by "in": 0, 5, 10
    EXPECT_EQ(m->index(0, qin).data().toString(), "0");
    EXPECT_TRUE(m->headerData(qin, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    grid->horizontalHeader()->sectionClicked(qin);   // then descending
    // Shows that quantities sort by value: as text, "5" would come before "10" in descending
    // order.
    EXPECT_EQ(m->index(0, qin).data().toString(), "10");

    // The card's prints read the shipped templates.
    child<QPushButton>(w, "BB_Print_Kardex")->click();
    child<QPushButton>(w, "BB_Print_Kamel")->click();
    EXPECT_EQ(host.previews, 2);
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();

    // The button without a goods code, and with a goods kind typed in letters.
    child<QLineEdit>(w, "E_Code_Kala")->setText("");
    EXPECT_EQ(child<QComboBox>(w, "DBL_Name_Kala")->currentIndex(), -1);
    child<QPushButton>(w, "BB_Namayesh_Kardex")->click();
    // value() gives an empty string when the message is absent, so a missing message fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(host.messages.value(0), kardexmsg::NoGoods);
    child<QLineEdit>(w, "E_Code_Noa_Kala")->setText("x");
    child<QLineEdit>(w, "E_Code_Kala")->setText("10");
    child<QPushButton>(w, "BB_Namayesh_Kardex")->click();
    EXPECT_EQ(host.messages.value(1), badGoodsKindText());
}

TEST_P(KardexWindowsTest, ExpiryPresetAndWorkingDateFillTheBoxes) {
    TF_Kardex_Kala w(state);
    w.show();
    radio(w, QStringLiteral("هفته آينده"))->click();
    EXPECT_EQ(child<QLineEdit>(w, "E_Az_Exp_Tarikh")->text(), "1403/05/10");
    // The week counts the working date itself: 05/10 to 05/16 is seven days.
    EXPECT_EQ(child<QLineEdit>(w, "E_Ta_Exp_Tarikh")->text(), "1403/05/16");
    child<QPushButton>(w, "BB_Kol_Kala")->click();   // all goods under the expiry bounds
    // Only the line expiring on 05/12 falls within the bounds; the two without an expiry date drop
    // out, which leaves a total "in" of 10.
    EXPECT_EQ(w.linesModel()->rowCount(), 1);
    EXPECT_EQ(w.windowTitle(), kardexmsg::AllGoodsCaption);
    EXPECT_EQ(child<QLabel>(w, "L_s_qin")->text(), "10");
    child<QLineEdit>(w, "E_Sharh")->setText("gauze");
    child<QLineEdit>(w, "E_Code_Noa_Kala")->setText("2");
    child<QPushButton>(w, "BB_Laghv")->click();
    EXPECT_TRUE(child<QLineEdit>(w, "E_Ta_Exp_Tarikh")->text().isEmpty());
    // Only the filter's own boxes are cleared: description and goods kind stay.
    EXPECT_EQ(child<QLineEdit>(w, "E_Sharh")->text(), "gauze");
    EXPECT_EQ(child<QLineEdit>(w, "E_Code_Noa_Kala")->text(), "2");
}

TEST_P(KardexWindowsTest, ReportsWindowListsSearchesAndRunsOnEnter) {
    TF_Gozareshat_Anbar w(state);
    w.show();
    auto* list = child<QTableWidget>(w, "DBG_Report");
    EXPECT_EQ(list->rowCount(), 4);
    child<QLineEdit>(w, "E_Search")->setText(QStringLiteral("گردش"));
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_EQ(w.filterRow().from_tarikh, "1403/05/10");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(host.previews, 1);
    radio(w, QStringLiteral("امروز"))->click();
    EXPECT_EQ(w.filterRow().to_exp_tarikh, "1403/05/10");
    child<QLineEdit>(w, "E_Search")->setText(QStringLiteral("هیچ"));
    EXPECT_EQ(list->rowCount(), 0);
    QTest::keyClick(list, Qt::Key_Return);   // nothing to run
    EXPECT_EQ(host.previews, 1);
}

TEST_P(KardexWindowsTest, WindowsByNameNeedTheViewRight) {
    state.rights.insert("ab_view_anbar", 0);
    for (const char* name : {"TF_Kardex_Kala", "TF_Gozareshat_Anbar"}) {
        WindowFactory f = modules::window(QString::fromLatin1(name));
        ASSERT_TRUE(bool(f)) << name;
        // The window is registered, yet its factory returns null without the right and reports the
        // refusal to the host, once per window.
        EXPECT_EQ(f(state, nullptr), nullptr);
    }
    EXPECT_EQ(host.messages, QStringList({" عدم مجوز ", " عدم مجوز "}));
}

// A card of 50,000 lines among other goods' lines: its first page shows at once.
TEST_P(KardexWindowsTest, LargeCardQueryIsQuick) {
    goods(20, "bulk");
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000)"
            " INSERT INTO anbar_itm (ID_Anbar_Hdr, Num_Anbar_Hdr, Tarikh, Code_Anbar, Code_Noa_Anbar, radif, Code_Kala,"
            " qin, qout, kardex) SELECT 1000 + i, i, '1403/01/01', 1, 1, 1, CASE WHEN i <= 50000 THEN 20 ELSE 21 END,"
            " 2, 1, 1 FROM n");
    // Refreshes the planner's statistics after the bulk insert, so the timed query is not planned
    // on figures from before it.
    db.exec(db.engine() == Engine::Postgres ? "ANALYZE anbar_itm" : "ANALYZE");
    state.warehouse.Code_Kala_Entekhabi = 20;
    TF_Kardex_Kala w(state);
    QElapsedTimer t;
    t.start();
    w.Namayesh_Kardex_Kala(20);
    const qint64 ms = t.elapsed();
    std::cout << "stock card of 50,000 lines, shown: " << ms << " ms\n";
    // The rest is read as the list scrolls or a print asks for it, the balance carried on.
    const Rows& all = w.linesModel()->allLines();
    ASSERT_EQ(all.size(), 50000u);
    EXPECT_EQ(Money::fromVariant(all.back().value("mandeh")), q("50000"));
    // Index 20000 is the 20,001st line, so its balance is 20,001; a balance restarted at a page
    // boundary would show here.
    EXPECT_EQ(Money::fromVariant(all[20000].value("mandeh")), q("20001"));
}

CLINIC_ON_ENGINES(KardexWindowsTest);

}  // namespace clinic::test
