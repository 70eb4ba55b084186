#include "core/log/Trace.h"
#include "core/display/DateBox.h"
#include "warehouse/tests/DocumentFixture.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "warehouse/documents_ui/DocumentWindowExtensions.h"
#include "warehouse/documents_ui/TF_Anbar.h"
#include "warehouse/posting/DocumentPosting.h"

#include <QRegularExpression>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace clinic::test {
namespace {

using warehouse::TF_Anbar;

class DocumentWindowTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        state.warehouse.Code_Noa_Anbar_Jari = 1;
        state.warehouse.ID_Anbar_Hdr_Jari = 0;
    }
    void attach(TF_Anbar& w) {
        w.ask = [this](const QString& q) {
            asked << q;
            return answer;
        };
        w.tell = [this](const QString& t) { told << t; };
        w.openWindow = [this](const QString& name) { opened << name; };
    }
    void type(QTableWidget* g, int row, int column, const QString& text) {
        g->item(row, column)->setText(text);   // what the grid's editor commits
    }
    template <typename T> T* child(TF_Anbar& w, const char* name) {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QStringList asked, told, opened;
    bool answer = true;
};

TEST_P(DocumentWindowTest, NewLinesSavePostAndTheLockRefusesEdit) {
    TF_Anbar w(state);
    attach(w);
    EXPECT_EQ(w.windowTitle(), "ورود - خرید");
    EXPECT_TRUE(w.linesGrid()->isColumnHidden(warehouse::ColQout));
    w.newDocument();
    ASSERT_TRUE(w.linesEditable());
    const qint64 id = w.currentDocumentId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(child<QLineEdit>(w, "DBE_Num_Anbar_Hdr")->text(), "1");

    // Header first (the fields close once there are lines), then the lines in the grid.
    child<QLineEdit>(w, "DBE_Code_Anbar")->setText("1");
    // The party's detail code typed in Persian digits chooses the party.
    child<QLineEdit>(w, "DBE_Code_Tafzil")->setText(QStringLiteral("۰۰۱۲"));
    emit child<QLineEdit>(w, "DBE_Code_Tafzil")->editingFinished();
    EXPECT_EQ(child<QLineEdit>(w, "DBE_Code_Tafzil")->text(), "0012");
    EXPECT_EQ(child<QComboBox>(w, "DBLCB_Moshtari")->currentData().toString(), "0012");
    // A date typed short and in Persian digits is the same day.
    child<QLineEdit>(w, "DBE_Tarikh")->setText(QStringLiteral("۱۴۰۵/۲/۱۱"));
    QTableWidget* g = w.linesGrid();
    ASSERT_EQ(g->rowCount(), 1);   // the empty row for a new line
    type(g, 0, warehouse::ColCodeKala, "101");
    ASSERT_EQ(w.lines().size(), 1u);
    EXPECT_EQ(Money::fromVariant(w.lines()[0].value("Fi")), Money::whole(1500));   // the goods' price
    EXPECT_EQ(g->item(0, warehouse::ColFi)->text(), "1,500");   // grouped as every amount is
    type(g, 0, warehouse::ColQin, "3");
    type(g, 1, warehouse::ColCodeKala, "102");
    type(g, 1, warehouse::ColFi, "500");
    type(g, 1, warehouse::ColQin, "1");
    type(g, 1, warehouse::ColExp, QStringLiteral("۱۴۰۶/۱/۵"));
    EXPECT_EQ(db.scalar("SELECT Exp_Tarikh FROM anbar_itm WHERE radif = 2").toString(), "1406/01/05");
    ASSERT_EQ(w.lines().size(), 2u);
    EXPECT_TRUE(child<QLineEdit>(w, "DBE_Tarikh")->isReadOnly());
    EXPECT_EQ(g->item(0, warehouse::ColStock)->text(), "3");

    // Letters in a count are refused, never stored as 0.
    type(g, 0, warehouse::ColQin, "three");
    EXPECT_FALSE(told.isEmpty());
    EXPECT_EQ(amount("SELECT qin FROM anbar_itm WHERE radif = 1"), Money::whole(3));
    told.clear();

    child<QLineEdit>(w, "DBE_Ezaf")->setText("100");
    child<QLineEdit>(w, "DBE_Kasr")->setText("50");
    child<QLineEdit>(w, "DBE_Sharh")->setText("x");
    w.saveDocument();
    EXPECT_FALSE(w.linesEditable());
    EXPECT_EQ(told, QStringList{". مورد ذخيره شد "});
    EXPECT_EQ(amount("SELECT Kol FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id}), Money::whole(5050));
    EXPECT_EQ(child<QLineEdit>(w, "DBE_Kol")->text(), Money::whole(5050).toDisplayText());
    EXPECT_EQ(db.first("SELECT Code_Tafzil FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id}).text("Code_Tafzil"), "0012");
    EXPECT_EQ(db.first("SELECT Tarikh FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id}).text("Tarikh"), "1405/02/11");
    // The lines carry the store and party typed before the first of them, so they count in
    // that store's stock once the document is saved.
    EXPECT_EQ(count("SELECT COUNT(*) FROM anbar_itm WHERE ID_Anbar_Hdr = ? AND Code_Anbar = 1 AND Code_Tafzil = '0012'",
                    {id}),
              2);
    EXPECT_EQ(g->item(0, warehouse::ColStock)->text(), "3");
    // The stock stands beside the goods name; a title click sorts the lines, its title bold.
    EXPECT_EQ(g->horizontalHeaderItem(warehouse::ColNameKala + 1)->text(), QStringLiteral("موجودي"));
    emit g->horizontalHeader()->sectionClicked(warehouse::ColCodeKala);
    emit g->horizontalHeader()->sectionClicked(warehouse::ColCodeKala);
    EXPECT_EQ(g->item(0, warehouse::ColCodeKala)->text(), "102");
    EXPECT_TRUE(g->horizontalHeaderItem(warehouse::ColCodeKala)->font().bold());
    EXPECT_EQ(g->horizontalHeader()->cursor().shape(), Qt::PointingHandCursor);
    emit g->horizontalHeader()->sectionClicked(warehouse::ColRadif);
    EXPECT_EQ(g->item(0, warehouse::ColCodeKala)->text(), "101");
    EXPECT_FALSE(g->horizontalHeaderItem(warehouse::ColCodeKala)->font().bold());

    told.clear();
    w.postDocument();
    EXPECT_EQ(asked.last(), warehouse::posting::questionText());
    EXPECT_EQ(told, QStringList{warehouse::posting::postedText()});
    EXPECT_EQ(count("SELECT COUNT(*) FROM hesab WHERE code_fac = ?", {id}), 1);
    EXPECT_EQ(child<QLabel>(w, "L_Mandeh_Hesab")->text(), Money::whole(5050).toDisplayText());

    told.clear();
    w.editDocument();
    EXPECT_FALSE(w.linesEditable());
    EXPECT_EQ(told, QStringList{warehouse::postedNoEditText()});
    told.clear();
    w.deleteDocument();
    EXPECT_EQ(told, QStringList{warehouse::postedNoDeleteText()});
    EXPECT_EQ(count("SELECT COUNT(*) FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {id}), 2);
}

TEST_P(DocumentWindowTest, RightsComeBeforeQuestionsAndEmptyNewDocumentsGo) {
    TF_Anbar w(state);
    attach(w);
    state.rights.remove("ab_insert_anbar");
    w.newDocument();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(told, QStringList{" عدم مجوز "});
    state.rights.insert("ab_insert_anbar", 1);

    // New, then Cancel without a line: the empty header goes. New and closing likewise.
    w.newDocument();
    ASSERT_TRUE(w.linesEditable());
    w.cancelChanges();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anbar_Hdr"), 0);
    // Leaving the detail tab in edit asks to save; Yes saves (a new header without lines goes).
    w.newDocument();
    asked.clear();
    w.tabs()->setCurrentIndex(1);
    EXPECT_EQ(asked, QStringList{" آيا مورد ذخيره شود ؟ "});
    EXPECT_FALSE(w.linesEditable());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anbar_Hdr"), 0);
    w.showDetailTab();
    w.newDocument();
    answer = false;   // "save?" No
    w.show();
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(asked.last(), " آيا مورد ذخيره شود ؟ ");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anbar_Hdr"), 0);
}

TEST_P(DocumentWindowTest, DeleteAndTheStoreRestriction) {
    warehouse::DocumentStore s(db, state);
    const qint64 first = purchase5050(s, 2);
    const qint64 second = purchase5050(s, 1);
    state.rights.insert("restricted_code_anbarha", "1,3");
    state.warehouse.ID_Anbar_Hdr_Jari = first;
    QStringList traced;
    trace::setSink([&](const QStringList& lines) { traced << lines.mid(1).join('|'); });
    state.Program_Debug = true;
    trace::installSqlTrace(db, state);
    TF_Anbar w(state);
    db.setTraceHook({});
    state.Program_Debug = false;
    trace::setSink({});
    // The restriction and the store list it makes are traced before the store list is read.
    // (A pattern given to indexOf must match the whole line.)
    const int restriction = traced.indexOf(QRegularExpression("1,3\\|.*"));
    ASSERT_GE(restriction, 0) << traced.join('\n').toStdString();
    EXPECT_TRUE(traced[restriction].contains("from anbar where 1> 0 and code_anber IN (?,?)"));
    const int storeList = traced.indexOf(QRegularExpression("(?i).*\\bfrom anbar\\b.*code_anber IN.*"), restriction + 1);
    EXPECT_GT(storeList, restriction) << traced.join('\n').toStdString();
    EXPECT_EQ(traced.indexOf(QRegularExpression("(?i).*\\bfrom anbar\\b.*code_anber IN.*")), restriction)
        << traced.join('\n').toStdString();
    attach(w);
    EXPECT_EQ(w.currentDocumentId(), first);
    auto* store = child<QComboBox>(w, "DBLCB_Anbar");
    QStringList names;
    for (int i = 0; i < store->count(); ++i) names << store->itemText(i);
    EXPECT_EQ(names, (QStringList{"", "انبار مرکزی", "store three"}));
    EXPECT_EQ(store->currentText(), "");                 // store 2 is not named
    EXPECT_EQ(child<QLineEdit>(w, "DBE_Code_Anbar")->text(), "2");

    // A damaged restriction lets no store through.
    state.rights.insert("restricted_code_anbarha", "1 or 1=1");
    {
        TF_Anbar other(state);
        EXPECT_EQ(other.findChild<QComboBox*>("DBLCB_Anbar")->count(), 1);
    }

    state.rights.remove("ab_del_anbar");
    w.deleteDocument();
    EXPECT_TRUE(asked.isEmpty());
    state.rights.insert("ab_del_anbar", 1);
    told.clear();
    w.deleteDocument();
    EXPECT_EQ(asked, QStringList{" آيا مورد حذف شود ؟ "});
    EXPECT_EQ(told, (QStringList{". كليه اقلام كالا سند حذف خواهد شد ", " مورد حذف شد "}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anbar_Hdr"), 1);
    EXPECT_EQ(w.currentDocumentId(), second);
}

TEST_P(DocumentWindowTest, ExtensionsAndTheLedgerHooksReachTheWindow) {
    int ran = 0;
    warehouse::addDocumentWindowExtension([&](TF_Anbar& w) {
        ++ran;
        w.commandsMenu()->addAction("extra");
        EXPECT_NE(w.entryRow(), nullptr);
        EXPECT_NE(w.topRow(), nullptr);
        EXPECT_NE(w.printButtons(), nullptr);
        EXPECT_NE(w.listTab(), nullptr);
    });
    {
        TF_Anbar w(state);
        attach(w);
        EXPECT_EQ(ran, 1);
        // The quick new document: counterparty and store set, in edit.
        ASSERT_TRUE(w.startNewDocument("111", 1));
        EXPECT_TRUE(w.linesEditable());
        EXPECT_EQ(db.first("SELECT Code_Tafzil FROM Anbar_Hdr").text("Code_Tafzil"), "111");
        warehouse::LineInput in = line(101, 2, 0, 10);
        ASSERT_TRUE(w.addLine(in));
        w.saveDocument();
    }
    warehouse::clearDocumentWindowExtensions();

    // The ledger windows open the document behind a row; the kind comes from the document.
    const qint64 sale = warehouse::DocumentStore(db, state).addHeader(2, "0013", 1).id;
    EXPECT_TRUE(modules::hasHook("Open_Warehouse_Document"));
    EXPECT_TRUE(modules::hasHook("Open_Anbar_Hdr_Of_Hesab"));
    EXPECT_TRUE(modules::hasWindow("TF_Anbar"));
    state.rights.remove("ab_view_anbar");
    // Without the right nothing opens (the message box is not modal offscreen-safe here, so
    // only the hand-over values are checked).
    state.rights.insert("ab_view_anbar", 1);
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<TF_Anbar*>(top)) {
                EXPECT_EQ(w->currentDocumentId(), sale);
                EXPECT_EQ(w->kind(), 2);
                EXPECT_EQ(w->direction(), 2);
                w->reject();
            }
    });
    modules::callHook("Open_Anbar_Hdr_Of_Hesab", state, {sale});
    EXPECT_EQ(state.warehouse.Code_Noa_Anbar_Jari, 2);
    EXPECT_EQ(state.warehouse.ID_Anbar_Hdr_Jari, 0);
}

TEST_P(DocumentWindowTest, TheMenuOpensTheWindowOfItsKind) {
    // What the main menu's "حواله خروج" does: the kind in the hand-over, the window by name.
    state.warehouse.Code_Noa_Anbar_Jari = 5;
    db.exec("UPDATE moshtari SET tahvil_girandeh_kala = 0 WHERE code_moshtari = 1");
    std::unique_ptr<QWidget> made(modules::window("TF_Anbar")(state, nullptr));
    auto* w = qobject_cast<TF_Anbar*>(made.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "حواله خروج");
    EXPECT_EQ(w->direction(), 2);
    EXPECT_TRUE(w->linesGrid()->isColumnHidden(warehouse::ColQin));
    EXPECT_FALSE(w->linesGrid()->isColumnHidden(warehouse::ColQout));
    auto* parties = w->findChild<QComboBox*>("DBLCB_Moshtari");
    QStringList names;
    for (int i = 1; i < parties->count(); ++i) names << parties->itemText(i);
    EXPECT_EQ(names, QStringList{"Customer"});   // receivers of goods only
}

// Without the right to see warehouse documents, the party statement and the ledger report
// each say what is refused, in their own words, and open nothing.
TEST_P(DocumentWindowTest, WithoutTheViewRightTheLedgerWindowsSayWhatIsRefused) {
    const qint64 sale = warehouse::DocumentStore(db, state).addHeader(2, "0013", 1).id;
    state.rights.remove("ab_view_anbar");
    const struct {
        const char* hook;
        QVariantList args;
        QString text;
    } cases[] = {
        {"Open_Warehouse_Document", {QVariant(), sale}, QStringLiteral("  عدم مجوز نمايش ")},
        {"Open_Anbar_Hdr_Of_Hesab", {sale}, QStringLiteral("  عدم مجوز نمايش ")},
    };
    for (const auto& c : cases) {
        QStringList shown;
        bool opened = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!top->isVisible()) continue;
                if (auto* box = qobject_cast<QMessageBox*>(top)) {
                    shown << box->text();
                    box->accept();
                } else if (auto* w = qobject_cast<TF_Anbar*>(top)) {
                    opened = true;
                    w->reject();
                }
            }
        });
        EXPECT_FALSE(modules::callHook(c.hook, state, c.args).toBool()) << c.hook;
        EXPECT_EQ(shown, QStringList{c.text}) << c.hook;
        EXPECT_FALSE(opened) << c.hook;
    }
}

// The line typed in stays current by its id: after a title sort, and after an edit that
// moves it in the sorted lines, the next cell typed goes into the same goods line.
TEST_P(DocumentWindowTest, TheCurrentLineFollowsItsGoodsThroughSortsAndEdits) {
    TF_Anbar w(state);
    attach(w);
    w.newDocument();
    child<QLineEdit>(w, "DBE_Code_Anbar")->setText("1");
    QTableWidget* g = w.linesGrid();
    type(g, 0, warehouse::ColCodeKala, "101");
    type(g, 0, warehouse::ColQin, "3");
    type(g, 1, warehouse::ColCodeKala, "102");
    type(g, 1, warehouse::ColQin, "1");
    type(g, 1, warehouse::ColExp, QStringLiteral("۱۴۰۶/۱/۵"));
    EXPECT_EQ(db.scalar("SELECT Exp_Tarikh FROM anbar_itm WHERE radif = 2").toString(), "1406/01/05");
    ASSERT_EQ(w.lines().size(), 2u);
    auto goodsOf = [&](int row) { return g->item(row, warehouse::ColCodeKala)->text(); };
    auto currentGoods = [&] { return goodsOf(g->currentRow()); };

    g->setCurrentCell(1, warehouse::ColQin);
    ASSERT_EQ(currentGoods(), "102");
    emit g->horizontalHeader()->sectionClicked(warehouse::ColQin);
    emit g->horizontalHeader()->sectionClicked(warehouse::ColQin);   // the largest count first
    EXPECT_EQ(goodsOf(0), "101");
    EXPECT_EQ(currentGoods(), "102") << "title sort";

    type(g, g->currentRow(), warehouse::ColQin, "5");   // 102 moves to the top
    EXPECT_EQ(goodsOf(0), "102");
    EXPECT_EQ(currentGoods(), "102") << "an edit that re-sorts the lines";
    type(g, g->currentRow(), warehouse::ColFi, "700");
    EXPECT_EQ(amount("SELECT Fi FROM anbar_itm WHERE Code_Kala = 102"), Money::whole(700));
    EXPECT_EQ(amount("SELECT Fi FROM anbar_itm WHERE Code_Kala = 101"), Money::whole(1500));
}

CLINIC_ON_ENGINES(DocumentWindowTest);

}  // namespace
}  // namespace clinic::test
