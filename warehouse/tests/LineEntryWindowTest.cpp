#include "accounts/parties/PartyPicker.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/text/NumberInput.h"
#include "warehouse/documents/DocumentKinds.h"
#include "warehouse/documents_ui/TF_Anbar.h"
#include "warehouse/line_entry/GoodsByCode.h"
#include "warehouse/line_entry/CountBox.h"
#include "warehouse/line_entry/LineEntry.h"
#include "warehouse/goods/GoodsTicks.h"
#include "warehouse/line_entry_ui/LineEntryPanel.h"
#include "warehouse/quick_entry/PickList.h"
#include "warehouse/quick_entry_ui/TF_Sabte_Sarei_Anbar.h"
#include "warehouse/tests/DocumentFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace clinic::test {
namespace {

using namespace clinic::warehouse;

class LineEntryWindowTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        state.Computer_Name = "desk-1";
        registerLineEntryPanel();
        goods(7, "tablet", 1200, 2000);
        db.exec("INSERT INTO kala (code_kala, name_kala, fi, fi_forosh) VALUES (9, '', 1, 1)");
        kind(2);
    }
    void TearDown() override {
        modules::setHook(accounts::parties::PickerWindow, {});
        DocumentFixture::TearDown();
    }
    void kind(int k) {
        state.warehouse.Code_Noa_Anbar_Jari = k;
        state.warehouse.ID_Anbar_Hdr_Jari = 0;
    }
    // The window with its questions answered Yes and the windows it opens recorded; a
    // recorded window may act as a stand-in (the goods register handing goods back).
    std::unique_ptr<TF_Anbar> open() {
        auto w = std::make_unique<TF_Anbar>(state);
        w->ask = [this](const QString& q) { asked << q; return true; };
        w->tell = [this](const QString& t) { told << t; };
        w->openWindow = [this](const QString& name) {
            opened << name;
            if (standIn.contains(name)) standIn[name]();
        };
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w.get());
        return w;
    }
    static LineEntryPanel* panel(TF_Anbar& w) { return w.findChild<LineEntryPanel*>(); }
    static void enter(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    Rows lines(qint64 doc) {
        return db.rows("SELECT Code_Kala, Code_Unit, qin, qout, Fi, Jam FROM anbar_itm WHERE ID_Anbar_Hdr = ? ORDER BY radif", {doc});
    }
    void handGoodsBack(qint64 code) {
        const PickedGoods g = goodsRow(db, code);
        state.warehouse.Code_Kala_Entekhabi = g.codeKala;
        state.warehouse.Name_Kala_Entekhabi = g.name;
        state.warehouse.Fi_Kala_Entekhabi = g.fi;
        state.warehouse.Fi_Forosh_Kala_Entekhabi = g.fiForosh;
        state.warehouse.Code_Unit_Kala_Entekhabi = g.codeUnit;
    }
    QStringList asked, told, opened;
    QHash<QString, std::function<void()>> standIn;
};
CLINIC_ON_ENGINES(LineEntryWindowTest);

TEST_P(LineEntryWindowTest, CodeThenCountAddsASaleLine) {
    auto w = open();
    LineEntryPanel* p = panel(*w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->codeBox()->toolTip(), "جستجوی کد کالا");
    EXPECT_EQ(p->nameBox()->toolTip(), "جستجوی نام کالا");
    EXPECT_EQ(p->barcodeBox()->toolTip(), "جستجوی بارکد");
    EXPECT_EQ(p->countBox()->toolTip(), "تعداد");

    // Outside edit state the count adds nothing and says why.
    enter(p->codeBox(), "101");
    enter(p->countBox(), "3");
    EXPECT_EQ(told, QStringList{LineEntryPanel::NotEditableText});
    told.clear();

    w->newDocument();
    const qint64 doc = w->currentDocumentId();
    enter(p->codeBox(), "101");
    EXPECT_EQ(p->nameBox()->text(), "gauze");
    EXPECT_EQ(QApplication::focusWidget(), p->countBox());
    enter(p->countBox(), "3");
    const Rows l = lines(doc);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].integer("Code_Kala"), 101);
    EXPECT_EQ(l[0].integer("Code_Unit"), 1);
    EXPECT_EQ(Money::fromVariant(l[0].value("qout")), Money::whole(3));
    EXPECT_EQ(Money::fromVariant(l[0].value("Fi")), Money::whole(2000));
    EXPECT_EQ(Money::fromVariant(l[0].value("Jam")), Money::whole(6000));
    EXPECT_EQ(w->lines().size(), 1u);   // the grid shows it
    for (QLineEdit* e : {p->codeBox(), p->nameBox(), p->barcodeBox(), p->countBox()}) EXPECT_TRUE(e->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), p->codeBox());

    // A fraction or letters are refused with a message; 0 adds nothing.
    enter(p->codeBox(), "101");
    enter(p->countBox(), "2.5");
    enter(p->codeBox(), "101");
    enter(p->countBox(), "two");
    enter(p->codeBox(), "101");
    enter(p->countBox(), "0");
    EXPECT_EQ(lines(doc).size(), 1u);
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0], FractionalCountText);
    EXPECT_EQ(told[1], text::notANumberText(CountCaption));
}

// Issuing 80 with 50 in the store: the user is asked before the line is saved; No keeps
// the document as it was, Yes lets the stock go to -30.
TEST_P(LineEntryWindowTest, AnIssueBeyondTheStockIsAskedAboutFirst) {
    DocumentStore s(db, state);
    s.appendLine(s.addHeader(1, "0012", 1).id, line(101, 50, 0, 1));
    auto w = open();
    LineEntryPanel* p = panel(*w);
    ASSERT_NE(p, nullptr);
    w->newDocument();
    const qint64 doc = w->currentDocumentId();
    w->findChild<QLineEdit*>("DBE_Code_Anbar")->setText("1");
    bool answer = false;
    w->ask = [&](const QString& q) {
        asked << q;
        return answer;
    };
    for (const bool yes : {false, true}) {
        answer = yes;
        asked.clear();
        enter(p->codeBox(), "101");
        enter(p->countBox(), "80");
        ASSERT_EQ(asked.size(), 1) << yes;
        EXPECT_TRUE(asked[0].contains("-30")) << asked[0].toStdString();
        EXPECT_EQ(lines(doc).size(), yes ? 1u : 0u);
    }
    EXPECT_EQ(stockOf(db, 101, 1), Money::whole(-30));
    // Within the stock nothing is asked.
    asked.clear();
    s.appendLine(s.addHeader(1, "0012", 1).id, line(101, 100, 0, 1));
    enter(p->codeBox(), "101");
    enter(p->countBox(), "5");
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_EQ(lines(doc).size(), 2u);
}

// The window's other ways of putting lines in ask the same question before issuing beyond the
// stock; answered No, nothing of the command is added.
TEST_P(LineEntryWindowTest, EveryEntryPathAsksBeforeIssuingBeyondTheStock) {
    ButtonGoods codes{};
    codes[6] = 7;   // button 107
    saveButtonGoods(db, codes);
    const std::pair<const char*, std::function<void(TF_Anbar&)>> paths[] = {
        {"paste", [](TF_Anbar& w) { w.findChild<QAction*>("N_Paste_Aghlam")->trigger(); }},
        {"all goods", [](TF_Anbar& w) { w.findChild<QAction*>("N_Add_All_Kala")->trigger(); }},
        {"ticked goods", [](TF_Anbar& w) { w.findChild<QAction*>("N_Add_Selected_Kala")->trigger(); }},
        {"quick entry", [](TF_Anbar& w) { panel(w)->quickEntryButton()->click(); }},
    };
    // Something to paste: a copy of an issue of another store.
    DocumentStore s(db, state);
    const qint64 from = s.addHeader(2, "0013", 2).id;
    s.appendLine(from, line(101, 0, 2, 2000));
    LineEntry(db, state, [](const QString&) { return true; }).copyLines(from);
    toggleTick(db, state, 7);
    for (const auto& [name, run] : paths) {
        SCOPED_TRACE(name);
        auto w = open();
        w->openWindow = [&](const QString&) {
            TF_Sabte_Sarei_Anbar q(state, w.get());
            QTimer::singleShot(0, &q, [&q] {
                q.button(107)->click();
                q.accept();
            });
            q.exec();
        };
        w->newDocument();
        w->findChild<QLineEdit*>("DBE_Code_Anbar")->setText("1");
        const qint64 doc = w->documentForNewLines();
        w->ask = [&](const QString& q) {
            asked << q;
            // The command's own question Yes, the stock's No.
            return !q.startsWith(" موجودي كالا در انبار كافي نيست");
        };
        asked.clear();
        run(*w);
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked.last().startsWith(" موجودي كالا در انبار كافي نيست")) << asked.join('|').toStdString();
        EXPECT_TRUE(lines(doc).empty());
        EXPECT_TRUE(w->lines().empty());
        w->cancelChanges();
    }
}

// The store typed into a new document's header before its first line is the store of the
// lines entered through the boxes, so they count in that store's stock at once.
TEST_P(LineEntryWindowTest, LinesFromTheBoxesCarryTheStoreTypedBeforeTheFirstLine) {
    auto w = open();
    LineEntryPanel* p = panel(*w);
    ASSERT_NE(p, nullptr);
    w->newDocument();
    const qint64 doc = w->currentDocumentId();
    w->findChild<QLineEdit*>("DBE_Code_Anbar")->setText("1");
    enter(p->codeBox(), "101");
    enter(p->countBox(), "3");
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    EXPECT_EQ(db.scalar("SELECT Code_Anbar FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {doc}).toLongLong(), 1);
    EXPECT_EQ(Money::fromVariant(w->currentLineValue("stock")), Money::whole(-3));
    w->saveDocument();
    EXPECT_EQ(db.scalar("SELECT Code_Anbar FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {doc}).toLongLong(), 1);
    EXPECT_EQ(Money::fromVariant(w->currentLineValue("stock")), Money::whole(-3));
}

TEST_P(LineEntryWindowTest, BoxesCycleOnEnterAndReportWhatTheyFind) {
    auto w = open();
    LineEntryPanel* p = panel(*w);
    p->codeBox()->setFocus();
    for (QLineEdit* next : {p->nameBox(), p->barcodeBox(), p->countBox(), p->codeBox()}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    enter(p->codeBox(), "9");
    enter(p->codeBox(), "404");
    enter(p->barcodeBox(), " 6260 ");
    EXPECT_EQ(told, (QStringList{" نام کالا خالی میباشد ", " search  barcode     6260"}));

    // By name: the register searches the text and hands the goods back.
    standIn["TF_Kala"] = [this] {
        EXPECT_EQ(state.warehouse.Name_Kala_Jostejo, "tab");
        handGoodsBack(7);
    };
    enter(p->nameBox(), " tab ");
    EXPECT_EQ(opened, QStringList{"TF_Kala"});
    EXPECT_EQ(p->codeBox()->text(), "7");
    EXPECT_EQ(p->nameBox()->text(), "tablet");
    EXPECT_EQ(QApplication::focusWidget(), p->countBox());
}

TEST_P(LineEntryWindowTest, QuickEntryOfThreePressesIsOneLine) {
    ButtonGoods codes{};
    codes[6] = 7;   // button 107
    saveButtonGoods(db, codes);
    auto w = open();
    w->openWindow = [&](const QString& name) {
        opened << name;
        // The real window, driven as a user would.
        TF_Sabte_Sarei_Anbar q(state, w.get());
        q.setLayoutDirection(Qt::RightToLeft);   // as the program shows it
        q.tell = [this](const QString& t) { told << t; };
        QTimer::singleShot(0, &q, [&q] {
            for (int i = 0; i < 3; ++i) q.button(107)->click();
            EXPECT_EQ(q.pickGrid()->currentRow(), 0) << "the goods just pressed is the current row";
            q.button(108)->click();   // no goods: nothing
            q.accept();
        });
        q.exec();
        EXPECT_EQ(q.buttonLabel(107)->text(), "2,000");
        EXPECT_EQ(q.pickGrid()->rowCount(), 1);
    };
    w->newDocument();
    const qint64 doc = w->currentDocumentId();
    panel(*w)->quickEntryButton()->click();
    EXPECT_EQ(opened, QStringList{"TF_Sabte_Sarei_Anbar"});
    const Rows l = lines(doc);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].integer("Code_Kala"), 7);
    EXPECT_EQ(Money::fromVariant(l[0].value("qout")), Money::whole(3));
    EXPECT_EQ(Money::fromVariant(l[0].value("Fi")), Money::whole(2000));
    EXPECT_EQ(Money::fromVariant(l[0].value("Jam")), Money::whole(6000));
    EXPECT_TRUE(told.isEmpty()) << told.join("|").toStdString();

    // Switched off by the setting: the button does nothing.
    setSetting(db, "settingd", "no_entekhab_sarye_kala_toch", 1);
    opened.clear();
    panel(*w)->quickEntryButton()->click();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(LineEntryWindowTest, NewDocumentsFromPartyCardAndWalkIn) {
    auto w = open();
    LineEntryPanel* p = panel(*w);
    EXPECT_EQ(p->partySearchBox()->toolTip(), "جستجوی نام یا بارکد ؟ و اضافه کردن ");

    // A card text of 20 characters: its characters 3 to 18, trimmed.
    w->findChild<QPushButton*>("BB_Card")->click();
    EXPECT_TRUE(p->cardBox()->isVisible());
    p->cardBox()->setText(";%  123456789012  ?X");
    QTest::mouseClick(p->cardBox(), Qt::LeftButton);
    EXPECT_EQ(p->partySearchBox()->text(), "123456789012");
    EXPECT_FALSE(p->cardBox()->isVisible());

    modules::setHook(accounts::parties::PickerWindow, [this](AppState& s, const QVariantList&) {
        EXPECT_EQ(s.accounts.Moshtari_Jostejo, "123456789012");
        accounts::parties::handBack(s, {2, "0013", "Customer"});
        return QVariant();
    });
    QTest::keyClick(p->partySearchBox(), Qt::Key_Return);
    const qint64 doc = w->currentDocumentId();
    ASSERT_GT(doc, 0);
    EXPECT_TRUE(w->linesEditable());
    EXPECT_EQ(p->partyLabel()->text(), "0013  Customer  ");
    Row h = db.first("SELECT Code_Tafzil, Code_Anbar, Code_Noa_Anbar FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {doc});
    EXPECT_EQ(h.text("Code_Tafzil"), "0013");
    EXPECT_EQ(h.integer("Code_Anbar"), 1);
    EXPECT_EQ(h.integer("Code_Noa_Anbar"), 2);

    // Walk-in customer: counterparty 111, store 1, no question.
    w->saveDocument();
    asked.clear();
    w->findChild<QPushButton*>("BB_Moshtari_Bedon_Code")->click();
    h = db.first("SELECT Code_Tafzil, Code_Anbar FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {w->currentDocumentId()});
    EXPECT_EQ(h.text("Code_Tafzil"), "111");
    EXPECT_EQ(h.integer("Code_Anbar"), 1);
    EXPECT_TRUE(asked.isEmpty());

    // Without the right to add documents: refused.
    w->cancelChanges();
    state.rights.insert("ab_insert_anbar", 0);
    const qint64 before = count("SELECT COUNT(*) FROM Anbar_Hdr");
    told.clear();
    w->findChild<QPushButton*>("BB_Moshtari_Bedon_Code")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Anbar_Hdr"), before);
    EXPECT_EQ(told, QStringList{" عدم مجوز "});
}

TEST_P(LineEntryWindowTest, GoodsRegisterStockCardAndTheGridPicker) {
    auto w = open();
    w->newDocument();
    LineEntryPanel* p = panel(*w);
    enter(p->codeBox(), "101");
    enter(p->countBox(), "2");
    ASSERT_EQ(w->lines().size(), 1u);
    w->linesGrid()->setCurrentCell(0, ColNameKala);

    // Alt+K opens the stock card of the current line's goods.
    QTest::keyClick(w.get(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(opened, QStringList{"TF_Kardex_Kala"});
    EXPECT_EQ(state.warehouse.Code_Kala_Entekhabi, 101);

    // The ellipsis in the goods-name cell picks other goods for the line: a sale takes one
    // unit out at the sale price.
    opened.clear();
    standIn["TF_Kala"] = [this] { handGoodsBack(7); };
    QTableWidget* g = w->linesGrid();
    const QRect cell = g->visualRect(g->model()->index(0, ColNameKala));
    const QPoint end = g->layoutDirection() == Qt::RightToLeft ? QPoint(cell.left() + 4, cell.center().y())
                                                                : QPoint(cell.right() - 4, cell.center().y());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, end);
    EXPECT_EQ(opened, QStringList{"TF_Kala"});
    const Rows l = lines(w->currentDocumentId());
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].integer("Code_Kala"), 7);
    EXPECT_EQ(Money::fromVariant(l[0].value("qout")), Money::whole(1));
    EXPECT_EQ(Money::fromVariant(l[0].value("Jam")), Money::whole(2000));

    // Without the right to see the warehouse: the two refusals.
    state.rights.insert("ab_view_anbar", 0);
    opened.clear();
    told.clear();
    w->findChild<QPushButton*>("BB_Kala")->click();
    w->findChild<QPushButton*>("BB_Kardex")->click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(told, (QStringList{"عدم مجوز ", " عدم مجوز "}));
}

TEST_P(LineEntryWindowTest, MenuCommandsCopyPasteAndAllGoods) {
    auto w = open();
    QMenu* menu = w->commandsMenu();
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text();
    for (const char* c : {"كپي اقلام انبار", "پيست اقلام انبار", "ثبت كليه كالاها در اقلام انبار جهت موجودي اول دوره",
                          "ثبت کالا های انتخاب شده از لیست کالا ها"})
        EXPECT_TRUE(captions.contains(c)) << c;
    EXPECT_EQ(w->findChild<QAction*>("N_Copy_Aghlam")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
    EXPECT_EQ(w->findChild<QAction*>("N_Paste_Aghlam")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_V));

    w->newDocument();
    const qint64 first = w->currentDocumentId();
    // Each goods name shows under the grid while its line is added.
    QStringList shown;
    // The window is not laid out again during the run, so the label must already have room.
    const QLabel* running = w->findChild<QLabel*>("L_Name_Kala_Run");
    const QString longName = QStringLiteral("قرص استامینوفن کدئین ۳۲۰ میلی گرم");
    db.exec("UPDATE kala SET name_kala=? WHERE code_kala=7", {longName});
    w->findChild<warehouse::LineEntryPanel*>()->goodsShown = [&](const QString& name) {
        shown << name;
        EXPECT_GE(running->width(), running->fontMetrics().horizontalAdvance(name)) << name.toStdString();
    };
    w->findChild<QAction*>("N_Add_All_Kala")->trigger();
    EXPECT_EQ(shown.size(), 4);
    EXPECT_EQ(w->findChild<QLabel*>("L_Name_Kala_Run")->text(), "4");   // then the count
    // Then, since the store holds none of them, the question about issuing beyond the stock.
    ASSERT_GE(asked.size(), 2);
    EXPECT_EQ(asked[asked.size() - 2], " ايا كليه كالا هاي فعال انبار به اقلام اضافه شود ؟ ");
    EXPECT_TRUE(asked.last().startsWith(" موجودي كالا در انبار كافي نيست")) << asked.last().toStdString();
    EXPECT_EQ(lines(first).size(), 4u);   // 7, 9, 101, 102
    w->saveDocument();

    QTest::keyClick(w.get(), Qt::Key_C, Qt::AltModifier);
    // Outside edit state paste does nothing, silently.
    told.clear();
    w->findChild<QAction*>("N_Paste_Aghlam")->trigger();
    EXPECT_TRUE(told.isEmpty());
    w->newDocument();
    const qint64 second = w->currentDocumentId();
    EXPECT_NE(second, first);
    auto* grid = w->findChild<QTableWidget*>("DBG_Anbar_Itm");
    QTest::keyClick(w.get(), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(lines(second).size(), 4u);
    EXPECT_EQ(w->lines().size(), 4u);
    EXPECT_EQ(grid->currentRow(), 0);   // the pasted lines are read from the top
    // From the empty row at the end, a run of all goods also ends on the first line.
    grid->setCurrentCell(grid->rowCount() - 1, 1);
    w->findChild<QAction*>("N_Add_All_Kala")->trigger();
    EXPECT_GT(w->lines().size(), 4u);
    EXPECT_EQ(grid->currentRow(), 0);
}

}  // namespace
}  // namespace clinic::test
