#include "warehouse/tests/GoodsFixture.h"
#include "warehouse/goods/GoodsTexts.h"
#include "warehouse/goods_groups/GoodsGroups.h"
#include "warehouse/goods_groups_ui/TF_goroh_kala.h"
#include "warehouse/goods_ui/TF_Kala.h"
#include "core/db/RowVersion.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QApplication>
#include <QTest>

using namespace clinic;
using namespace clinic::warehouse;
using clinic::test::GoodsTest;

namespace {
// Records the questions and messages of a window; answers every question with `yes`.
struct Dialogs {
    QStringList asked, told;
    bool yes = true;
    template <typename W>
    void attach(W& w) {
        w.ask = [this](const QString& q) { asked << q; return yes; };
        w.tell = [this](const QString& t) { told << t; };
    }
};
}  // namespace

using GoodsWindowTest = GoodsTest;

// The picker as other windows use it: opened by name with a search text, it hands back the
// row under the cursor however it closes.
TEST_P(GoodsWindowTest, PickerSearchesAndHandsBack) {
    store(1, "main");
    db.execute("INSERT INTO kala (code_kala, name_kala, fi, fi_forosh, code_unit) VALUES "
               "(1, 'aspirin', 1000, 1200, 2), (2, 'bandage', 300, 350, 1), (3, 'asp gel', 50, 60, 1)");
    line(1, 1, 1, "4", "0", "10");
    state.warehouse.Name_Kala_Jostejo = "asp";
    TF_Kala w(state);
    Dialogs d;
    d.attach(w);
    w.show();
    EXPECT_TRUE(state.warehouse.Name_Kala_Jostejo.isEmpty());
    ASSERT_EQ(w.rowCount(), 2);
    EXPECT_EQ(w.rows()[0].text("name_kala"), "asp gel");   // by name
    EXPECT_EQ(w.windowTitle(), goods::texts::CountCaption + "2");
    EXPECT_EQ(w.store(), 1);
    w.setCurrentRow(1);
    QTest::keyClick(w.grid(), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(state.warehouse.Code_Kala_Entekhabi, 1);
    EXPECT_EQ(state.warehouse.Name_Kala_Entekhabi, "aspirin");
    EXPECT_EQ(state.warehouse.Fi_Kala_Entekhabi, Money::whole(1000));
    EXPECT_EQ(state.warehouse.Fi_Forosh_Kala_Entekhabi, Money::whole(1200));
    EXPECT_EQ(state.warehouse.Code_Unit_Kala_Entekhabi, 2);

    // The "stock not 0" box runs the search on the stored stock.
    TF_Kala again(state);
    d.attach(again);
    again.show();
    again.computeStock();
    again.stockNotZeroBox()->setChecked(true);
    ASSERT_EQ(again.rowCount(), 1);
    EXPECT_EQ(again.rows()[0].integer("code_kala"), 1);
    // An empty list hands back nothing.
    again.box("E_BarCode")->setText("none");
    QTest::keyClick(again.box("E_BarCode"), Qt::Key_Return);
    EXPECT_EQ(d.told.last(), goods::texts::NoBarcode);
    again.reject();
    EXPECT_EQ(state.warehouse.Code_Kala_Entekhabi, 0);
}

// The group and class filters are look-up lists: choosing one searches, the label clears it.
TEST_P(GoodsWindowTest, GroupAndClassFiltersSearchOnChoosing) {
    store(1, "main");
    db.execute("INSERT INTO goroh_kala (code_goroh, name_goroh) VALUES (4, 'drugs'), (5, 'dressings')");
    db.execute("INSERT INTO tabagheh_kala (code_tabagheh, name_tabagheh, code_goroh) VALUES (7, 'pills', 4)");
    db.execute("INSERT INTO kala (code_kala, name_kala, code_goroh_kala, code_tabagheh_kala) VALUES "
               "(1, 'aspirin', 4, 7), (2, 'bandage', 5, 0), (3, 'syrup', 4, 0)");
    TF_Kala w(state);
    Dialogs d;
    d.attach(w);
    w.show();
    ASSERT_EQ(w.rowCount(), 3);
    auto* group = w.findChild<QComboBox*>("DBL_Goroh_Filter");
    auto* klass = w.findChild<QComboBox*>("DBL_Tabagheh_Filter");
    ASSERT_TRUE(group && klass);
    group->setCurrentIndex(group->findData(qint64(4)));
    emit group->activated(group->currentIndex());
    EXPECT_EQ(w.rowCount(), 2);
    klass->setCurrentIndex(klass->findData(qint64(7)));
    QTest::keyClick(klass, Qt::Key_Return);
    ASSERT_EQ(w.rowCount(), 1);
    EXPECT_EQ(w.rows()[0].integer("code_kala"), 1);
    QTest::mouseClick(w.findChild<QLabel*>("L_Tabagheh_Filter"), Qt::LeftButton);
    EXPECT_EQ(klass->currentIndex(), 0);
    EXPECT_EQ(w.rowCount(), 2);
}

// Rights come before any question; the bar code of other goods is refused at save and
// the row stays in edit.
TEST_P(GoodsWindowTest, RegisterRightsQuestionsAndSave) {
    store(1, "main");
    goods(1, "aspirin", "B1");
    TF_Kala w(state);
    Dialogs d;
    d.attach(w);
    w.show();
    // The Enter walk below moves the keyboard focus: the window must be the active one.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    struct Case { const char* right; std::function<void()> act; QString refusal; };
    for (const Case& c : {Case{"ab_insert_anbar", [&] { w.addGoods(); }, goods::texts::NoInsertRight},
                          Case{"ab_edit_anbar", [&] { w.editGoods(); }, goods::texts::NoEditRight},
                          Case{"ab_del_anbar", [&] { w.deleteGoods(); }, goods::texts::NoDeleteRight}}) {
        state.rights.insert(c.right, 0);
        d.asked.clear();
        c.act();
        EXPECT_TRUE(d.asked.isEmpty()) << c.right;
        EXPECT_EQ(d.told.last(), c.refusal);
        EXPECT_FALSE(w.editing());
        state.rights.insert(c.right, 1);
    }
    w.addGoods();
    EXPECT_EQ(d.asked.last(), goods::texts::AskAdd);
    ASSERT_TRUE(w.editing());
    w.box("name_kala")->setText("bandage");
    w.box("fi")->setText("12a");
    EXPECT_FALSE(w.saveGoods());
    EXPECT_TRUE(w.editing());
    w.box("fi")->setText("1,500");
    // Enter walks the prices and limits in the page's order: base price, reorder level, maximum.
    w.box("fi")->setFocus();
    QTest::keyClick(w.box("fi"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.box("hade_taghaza"));
    QTest::keyClick(w.box("hade_taghaza"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.box("max_taghaza"));
    w.box("barcode")->setText("B1");
    EXPECT_FALSE(w.saveGoods());
    EXPECT_TRUE(d.told.last().contains("aspirin"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM kala").toInt(), 1);
    w.box("barcode")->setText("B2");
    QTest::keyClick(w.box("barcode"), Qt::Key_Return);   // Enter in the bar code saves
    EXPECT_FALSE(w.editing());
    EXPECT_EQ(d.told.last(), goods::texts::Saved);
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT fi FROM kala WHERE code_kala = 2")), Money::whole(1500));
    EXPECT_EQ(db.scalar("SELECT exp_tarikh FROM kala WHERE code_kala = 2").toString(), "0");

    // Edit of goods with lines: warned, and the name box is locked.
    line(1, 1, 1, "1", "0", "1");
    w.showAll();
    w.setCurrentRow(0);
    w.editGoods();
    EXPECT_TRUE(d.told.contains(goods::texts::HasTransactions));
    EXPECT_TRUE(w.box("name_kala")->isReadOnly());
    w.cancelGoods();
    w.deleteGoods();
    EXPECT_EQ(d.told.last(), goods::texts::DeleteRefused);
    d.yes = false;   // a declined question changes nothing
    w.setCurrentRow(1);
    w.deleteGoods();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM kala").toInt(), 2);
}

// The stock is computed in the first store the user may see; without a store the window
// says so and shows no total.
TEST_P(GoodsWindowTest, StoreOfTheWindowAndItsStockCommands) {
    store(1, "main");
    store(4, "pharmacy");
    goods(1, "a", "", 3);
    line(1, 1, 1, "2", "0", "1");
    line(2, 1, 4, "9", "0", "1");
    state.rights.insert("restricted_code_anbarha", "4");
    {
        TF_Kala w(state);
        Dialogs d;
        d.attach(w);
        EXPECT_EQ(w.store(), 4);
        d.yes = false;
        w.stockButton();
        EXPECT_EQ(d.asked, QStringList{goods::texts::AskStock});
        EXPECT_EQ(kalaMoney(1, "mojodi"), Money());
        d.yes = true;
        w.stockButton();
        EXPECT_EQ(kalaMoney(1, "mojodi"), Money::whole(9));
        EXPECT_EQ(w.totalText(), "9");
        // The consumption issue recomputes the register's list through the named routine.
        w.setStore(1);
        modules::callHook("Mohasebe_Mojodi_Kala", state, {QVariant::fromValue<QObject*>(&w)});
        EXPECT_EQ(kalaMoney(1, "mojodi"), Money::whole(2));
        w.showReorderList();
        EXPECT_EQ(w.rowCount(), 1);
        // A click on a statistic's box recomputes it for the current row.
        w.show();
        QTest::mouseClick(w.box("last_fi"), Qt::LeftButton);
        EXPECT_EQ(kalaMoney(1, "last_fi"), Money::whole(1));
        EXPECT_EQ(w.box("last_fi")->text(), "1");
        // A double click on the tick column ticks; anywhere else it closes the picker.
        emit w.grid()->cellDoubleClicked(0, 0);
        EXPECT_EQ(w.grid()->item(0, 0)->text(), "+");
        EXPECT_TRUE(w.isVisible());
        emit w.grid()->cellDoubleClicked(0, 2);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(state.warehouse.Code_Kala_Entekhabi, 1);
    }
    state.rights.insert("restricted_code_anbarha", "");
    db.execute("UPDATE anbar SET active = 0");
    Dialogs d;
    TF_Kala w(state);
    d.attach(w);
    w.show();
    EXPECT_EQ(d.told, QStringList{goods::texts::NoStore});
    EXPECT_EQ(w.store(), 0);
    EXPECT_TRUE(w.totalText().isEmpty());
}

// The register shows the chosen store's stock: after a document or a run moved it (here
// lines written behind the window's back, with the snapshot left at another store's figure)
// the list and the total are read again when the window becomes active, and choosing another
// store shows that store's stock.
TEST_P(GoodsWindowTest, StockIsReadAgainAfterItMoved) {
    store(1, "central");
    store(2, "ward");
    goods(1, "gauze");
    goods(2, "tape");
    line(1, 1, 1, "38", "0", "1");
    line(1, 2, 1, "80", "0", "1");
    TF_Kala w(state);
    Dialogs d;
    d.attach(w);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.store(), 1);
    EXPECT_EQ(w.totalText(), "118");
    w.setCurrentRow(1);

    // A consumption issue out of the central store and a transfer to the ward, written while
    // another window was in front; the snapshot holds the ward's figure.
    line(2, 1, 1, "0", "1", "1");
    line(2, 2, 1, "0", "3", "1");
    line(3, 1, 1, "0", "20", "1");
    line(3, 1, 2, "20", "0", "1");
    db.exec("UPDATE kala SET mojodi = 20 WHERE code_kala = 1");
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QCoreApplication::processEvents();
    std::vector<QString> stock;
    for (const Row& r : w.rows()) stock.push_back(Money::fromVariant(r.value("mojodi")).toPlainText());
    EXPECT_EQ(stock, (std::vector<QString>{"17", "77"}));
    EXPECT_EQ(w.totalText(), "94");
    EXPECT_EQ(w.currentRow().integer("code_kala"), 2);   // the row under the cursor stays

    w.setStore(2);
    stock.clear();
    for (const Row& r : w.rows()) stock.push_back(Money::fromVariant(r.value("mojodi")).toPlainText());
    EXPECT_EQ(stock, (std::vector<QString>{"20", "0"}));
    EXPECT_EQ(w.totalText(), "20");
    // The stock command still writes the snapshot of the chosen store.
    w.computeStock();
    EXPECT_EQ(kalaMoney(1, "mojodi"), Money::whole(20));
    EXPECT_EQ(kalaMoney(2, "mojodi"), Money());
}

// A group's account codes typed in Persian or Arabic-Indic digits are kept as the ledger's codes.
TEST_P(GoodsWindowTest, GroupAccountCodesAreKeptInLatinDigits) {
    GoodsGroups groups(db, state);
    groups.saveGroup(0, {12, "drugs", QStringLiteral("۱۱"), QStringLiteral("٢٢"), QStringLiteral(" ۳۰۰۷ ")});
    const Row r = db.first("SELECT code_kol, code_moein, code_tafzil FROM goroh_kala WHERE code_goroh = 12");
    EXPECT_EQ(r.text("code_kol"), "11");
    EXPECT_EQ(r.text("code_moein"), "22");
    EXPECT_EQ(r.text("code_tafzil"), "3007");
}

// The group and class picker hands back the current group and class, 0 for an empty class
// list; without the settings right it cannot change anything.
TEST_P(GoodsWindowTest, GroupPickerHandsBack) {
    GoodsGroups groups(db, state);
    groups.saveGroup(0, {12, "drugs", "1", "2", "3"});
    groups.saveGroup(0, {14, "tools", "", "", ""});
    const qint64 pills = groups.saveClass({0, "pills", 12}).code;
    groups.saveClass({0, "syrups", 12});
    {
        TF_goroh_kala w(state);
        Dialogs d;
        d.attach(w);
        w.show();
        ASSERT_EQ(w.groupGrid()->rowCount(), 2);
        EXPECT_EQ(w.classGrid()->rowCount(), 2);   // drugs first by name
        w.classGrid()->setCurrentCell(0, 0);
        QTest::keyClick(w.classGrid(), Qt::Key_Return);
        EXPECT_EQ(state.warehouse.Code_Goroh_Kala_Entekhabi, 12);
        EXPECT_EQ(state.warehouse.Code_Tabagheh_Kala_Entekhabi, pills);
    }
    {
        TF_goroh_kala w(state);
        w.show();
        w.searchBox()->setText("too");
        ASSERT_EQ(w.groupGrid()->rowCount(), 1);
        EXPECT_EQ(w.classGrid()->rowCount(), 0);
        w.reject();
        EXPECT_EQ(state.warehouse.Code_Goroh_Kala_Entekhabi, 14);
        EXPECT_EQ(state.warehouse.Code_Tabagheh_Kala_Entekhabi, 0);
    }
    {
        TF_goroh_kala w(state);
        Dialogs d;
        d.attach(w);
        w.show();
        w.deleteGroup();   // drugs still has classes
        EXPECT_EQ(d.told.last(), goodsgroups::texts::ClassesFirst);
        state.rights.insert("ab_tanzimat", 0);
        TF_goroh_kala viewer(state);
        Dialogs v;
        v.attach(viewer);
        viewer.addGroup();
        viewer.deleteGroup();
        EXPECT_TRUE(v.asked.isEmpty());
        EXPECT_EQ(viewer.groupGrid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM goroh_kala").toInt(), 2);
}

// A group typed into the grid is written when the row is left; a code typed with letters is
// refused and nothing is written.
TEST_P(GoodsWindowTest, GroupGridEditsInPlace) {
    TF_goroh_kala w(state);
    Dialogs d;
    d.attach(w);
    w.show();
    w.addGroup();
    QTableWidget* g = w.groupGrid();
    g->item(0, 0)->setText("drugs");
    g->item(0, 1)->setText("x1");
    EXPECT_FALSE(w.postGroup());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM goroh_kala").toInt(), 0);
    g->item(0, 1)->setText("5");
    EXPECT_TRUE(w.postGroup());
    w.addClass();
    w.classGrid()->item(0, 0)->setText("pills");
    QTest::keyClick(w.classGrid(), Qt::Key_Return);
    EXPECT_EQ(db.scalar("SELECT code_goroh FROM tabagheh_kala WHERE name_tabagheh = 'pills'").toInt(), 5);
    EXPECT_EQ(state.warehouse.Code_Goroh_Kala_Entekhabi, 5);
}

// Two workstations on one group, class or unit: an edit or a delete over the other's later
// edit or delete is refused as stale, and the other's change stays.
TEST_P(GoodsWindowTest, GroupsClassesAndUnitsRefuseChangesOverAnotherWorkstations) {
    auto second = openSecond();
    GoodsGroups mine(db, state), theirs(*second, state);
    struct Read {
        bool exists = false;
        QString name;
        qint64 version = 0;
    };
    struct Kind {
        const char* name;
        std::function<void()> create;
        std::function<Read()> read;
        std::function<void(GoodsGroups&, qint64 version, const QString& name)> edit;
        std::function<void(GoodsGroups&, qint64 version)> remove;
    };
    qint64 klass = 0;
    const Kind kinds[] = {
        {"group", [&] { mine.saveGroup(0, {12, "drugs", "", "", ""}); },
         [&] {
             for (const GoodsGroup& g : mine.groups()) return Read{true, g.name, g.version};
             return Read{};
         },
         [](GoodsGroups& g, qint64 v, const QString& n) { g.saveGroup(12, {12, n, "", "", "", v}); },
         [](GoodsGroups& g, qint64 v) { g.deleteGroup(12, v); }},
        {"class",
         [&] {
             mine.saveGroup(0, {12, "drugs", "", "", ""});
             klass = mine.saveClass({0, "pills", 12}).code;
         },
         [&] {
             for (const GoodsClass& c : mine.classes(12)) return Read{true, c.name, c.version};
             return Read{};
         },
         [&](GoodsGroups& g, qint64 v, const QString& n) { g.saveClass({klass, n, 12, v}); },
         [&](GoodsGroups& g, qint64 v) { g.deleteClass(klass, v); }},
        {"unit", [&] { mine.saveUnit(0, {4, "box"}); },
         [&] {
             for (const GoodsUnit& u : mine.units()) return Read{true, u.name, u.version};
             return Read{};
         },
         [](GoodsGroups& g, qint64 v, const QString& n) { g.saveUnit(4, {4, n, v}); },
         [](GoodsGroups& g, qint64 v) { g.deleteUnit(4, v); }},
    };
    for (const Kind& k : kinds)
        for (const bool theyDelete : {false, true})
            for (const bool iDelete : {false, true}) {
                const std::string name = std::string(k.name) + (theyDelete ? " deleted" : " renamed") +
                                         (iDelete ? ", then deleted" : ", then renamed");
                for (const char* t : {"tabagheh_kala", "goroh_kala", "unit"}) db.exec(QString("DELETE FROM ") + t);
                k.create();
                const Read read = k.read();
                if (theyDelete) k.remove(theirs, read.version);
                else k.edit(theirs, read.version, "theirs");
                if (iDelete) { EXPECT_THROW(k.remove(mine, read.version), StaleRowError) << name; }
                else { EXPECT_THROW(k.edit(mine, read.version, "mine"), StaleRowError) << name; }
                const Read now = k.read();
                EXPECT_EQ(now.exists, !theyDelete) << name;
                if (now.exists) { EXPECT_EQ(now.name, "theirs") << name; }
            }
}

// The group grid tells a rename typed over another workstation's and shows the groups again.
TEST_P(GoodsWindowTest, GroupGridRefusesAnEditOverAnotherWorkstations) {
    GoodsGroups(db, state).saveGroup(0, {12, "drugs", "", "", ""});
    TF_goroh_kala w(state);
    Dialogs d;
    d.attach(w);
    w.show();
    auto second = openSecond();
    GoodsGroups theirs(*second, state);
    theirs.saveGroup(12, {12, "medicines", "", "", "", theirs.groups()[0].version});
    w.groupGrid()->item(0, 0)->setText("pills");
    EXPECT_FALSE(w.postGroup());
    EXPECT_EQ(d.told, QStringList{rowversion::staleMessage()});
    EXPECT_EQ(w.groupGrid()->item(0, 0)->text(), "medicines");
    EXPECT_EQ(db.scalar("SELECT name_goroh FROM goroh_kala").toString(), "medicines");
}

// The register opened by name, as the main menu and other desks open it.
TEST_P(GoodsWindowTest, RegisteredByName) {
    EXPECT_TRUE(modules::hasWindow("TF_Kala"));
    EXPECT_TRUE(modules::hasWindow("TF_goroh_kala"));
    EXPECT_TRUE(modules::hasWindow("TF_Vahed_Kala"));
    EXPECT_TRUE(modules::hasHook("TF_Kala"));
    EXPECT_TRUE(modules::hasHook("TF_goroh_kala"));
}

CLINIC_ON_ENGINES(GoodsWindowTest);

TEST_P(GoodsWindowTest, TitleClickSortsTheList) {
    goods(1, "b");
    goods(2, "a");
    goods(3, "c");
    TF_Kala w(state);
    auto names = [&] {
        QStringList n;
        for (const Row& r : w.rows()) n << r.text("name_kala");
        return n;
    };
    emit w.grid()->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(names(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(w.grid()->item(0, 2)->text(), "a");
    EXPECT_TRUE(w.grid()->horizontalHeaderItem(2)->font().bold());
    emit w.grid()->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(names(), (QStringList{"c", "b", "a"}));
    emit w.grid()->horizontalHeader()->sectionClicked(1);   // codes by value
    EXPECT_EQ(w.rows()[0].integer("code_kala"), 1);
    EXPECT_FALSE(w.grid()->horizontalHeaderItem(2)->font().bold());
}

// The goods current stay current through a title sort; a delete keeps the title order and
// leaves the goods that took the deleted ones' place current, not the first row.
TEST_P(GoodsWindowTest, SortAndDeleteKeepTheCurrentGoodsByCode) {
    goods(1, "b");
    goods(2, "a");
    goods(3, "c");
    TF_Kala w(state);
    Dialogs d;
    d.attach(w);
    auto names = [&] {
        QStringList n;
        for (const Row& r : w.rows()) n << r.text("name_kala");
        return n;
    };
    w.setCurrentRow(int(names().indexOf("b")));
    emit w.grid()->horizontalHeader()->sectionClicked(2);
    emit w.grid()->horizontalHeader()->sectionClicked(2);   // names descending
    ASSERT_EQ(names(), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(w.currentRow().text("name_kala"), "b") << "title sort";
    w.deleteGoods();
    ASSERT_EQ(db.scalar("SELECT count(*) FROM kala").toInt(), 2) << d.told.join('|').toStdString();
    EXPECT_EQ(names(), (QStringList{"c", "a"})) << "the title order stays";
    EXPECT_EQ(w.currentRow().text("name_kala"), "a") << "delete";
}
