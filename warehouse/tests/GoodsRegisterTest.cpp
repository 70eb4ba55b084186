#include "warehouse/tests/GoodsFixture.h"
#include "warehouse/goods/GoodsList.h"
#include "warehouse/goods/GoodsPicker.h"
#include "warehouse/goods/GoodsRecord.h"
#include "warehouse/goods/GoodsStatistics.h"
#include "warehouse/goods/GoodsStores.h"
#include "warehouse/goods/GoodsTexts.h"
#include "warehouse/goods/GoodsTicks.h"
#include "core/db/RowVersion.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/errors/InputError.h"
#include "core/text/TextChecks.h"

using namespace clinic;
using namespace clinic::warehouse;
using clinic::test::GoodsTest;

namespace {
Money m(const char* t) { return Money::parse(t); }
}

// Stock of two stores with a line that does not count; every figure from one grouped query
// over the whole list.
TEST_P(GoodsTest, StockAndPricesOfTheWholeList) {
    store(1, "main");
    store(2, "other");
    goods(1, "aspirin");
    goods(2, "bandage");
    goods(3, "cotton");   // no lines at all
    line(1, 1, 1, "10", "0", "100", true, "1403/01/02");
    line(1, 1, 1, "0", "3", "150", true, "1403/01/05");
    line(2, 1, 2, "50", "0", "90", true, "1403/01/01");      // another store
    line(3, 1, 1, "99", "0", "500", false, "1403/01/03");    // kind without stock
    line(4, 2, 1, "2.5", "0", "40", true, "1403/01/04");

    QStringList statements;
    db.setTraceHook([&](const QString& sql) { statements << sql; });
    EXPECT_EQ(recomputeStock(db, GoodsList::all(), 1), 3);
    EXPECT_EQ(statements.filter("UPDATE kala").size(), 1);
    db.setTraceHook({});
    EXPECT_EQ(kalaMoney(1, "mojodi"), m("7"));
    EXPECT_EQ(kalaMoney(2, "mojodi"), m("2.5"));
    EXPECT_EQ(kalaMoney(3, "mojodi"), m("0"));
    EXPECT_EQ(totalStock(db, GoodsList::all()), m("9.5"));
    recomputeStock(db, GoodsList::one(1), 2);
    EXPECT_EQ(kalaMoney(1, "mojodi"), m("50"));
    EXPECT_EQ(kalaMoney(2, "mojodi"), m("2.5"));   // not in the list: kept

    struct Case { PriceStatistic s; const char* one; const char* three; };
    // First and last by date then line: the 500 line (kardex off) counts for prices.
    for (const Case& c : {Case{PriceStatistic::First, "90", "0"}, Case{PriceStatistic::Last, "150", "0"},
                          Case{PriceStatistic::Average, "210", "0"}, Case{PriceStatistic::Lowest, "90", "0"},
                          Case{PriceStatistic::Highest, "500", "0"}}) {
        recomputePrice(db, GoodsList::all(), c.s);
        SCOPED_TRACE(priceColumn(c.s).toStdString());
        EXPECT_EQ(kalaMoney(1, priceColumn(c.s)), m(c.one));
        EXPECT_EQ(kalaMoney(3, priceColumn(c.s)), m(c.three));
    }
    // One line: first = last.
    recomputePrice(db, GoodsList::all(), PriceStatistic::First);
    recomputePrice(db, GoodsList::all(), PriceStatistic::Last);
    EXPECT_EQ(kalaMoney(2, "first_fi"), m("40"));
    EXPECT_EQ(kalaMoney(2, "last_fi"), m("40"));
}

// A command over a list rewrites only the goods of that list; the reorder list watches only
// goods with a level and is judged on the rows listed before the command.
TEST_P(GoodsTest, ListsLimitTheCommands) {
    store(1, "main");
    goods(1, "aspirin", "111", 5);
    goods(2, "aspirin forte", "222", 0);
    goods(3, "bandage", "333", 4);
    line(1, 1, 1, "5", "0", "10");
    line(1, 2, 1, "1", "0", "10");
    line(1, 3, 1, "9", "0", "10");
    GoodsSearch s;
    s.name = QString::fromUtf8("aspirin");
    recomputeStock(db, GoodsList::of(s), 1);
    EXPECT_EQ(kalaMoney(3, "mojodi"), m("0"));   // not listed: not rewritten
    EXPECT_EQ(kalaMoney(1, "mojodi"), m("5"));
    for (PriceStatistic p : {PriceStatistic::First, PriceStatistic::Highest}) {
        recomputePrice(db, GoodsList::of(s), p);
        EXPECT_EQ(kalaMoney(2, priceColumn(p)), m("10"));
        EXPECT_EQ(kalaMoney(3, priceColumn(p)), m("0"));
    }
    const Rows reorder = listGoods(db, state, GoodsList::reorder());
    // 1: level 5, stock 5 -> listed; 2: level 0 never; 3: stored stock 0 <= 4 -> listed.
    ASSERT_EQ(reorder.size(), 2u);
    EXPECT_EQ(reorder[0].integer("code_kala"), 1);
    EXPECT_EQ(reorder[1].integer("code_kala"), 3);

    GoodsSearch notZero;
    notZero.stockNotZero = true;
    EXPECT_EQ(listGoods(db, state, GoodsList::of(notZero)).size(), 2u);
    GoodsSearch code;
    code.code = "12a";
    EXPECT_THROW(goodsClause(GoodsList::of(code)), InputError);
    // A typed wildcard is matched as itself.
    GoodsSearch wild;
    wild.name = "%";
    EXPECT_TRUE(listGoods(db, state, GoodsList::of(wild)).empty());
    EXPECT_EQ(listGoods(db, state, GoodsList::withBarcode("222")).size(), 1u);
}

TEST_P(GoodsTest, StoreRestrictionComesBeforeTheDefaultStore) {
    store(1, "main");
    store(4, "pharmacy");
    store(6, "closed", false);
    struct Case { QString restriction; qint64 first; size_t count; };
    for (const Case& c : {Case{"", 1, 2}, Case{"4,6", 4, 2}, Case{"6", 6, 1}, Case{"1 or drop", 0, 0}}) {
        SCOPED_TRACE(c.restriction.toStdString());
        state.rights.insert("restricted_code_anbarha", c.restriction);
        const RegisterStores s = registerStores(db, state);
        EXPECT_EQ(s.defaultStore, c.first);
        EXPECT_EQ(s.stores.size(), c.count);
    }
}

TEST_P(GoodsTest, RightsBarcodesAndDeletes) {
    store(1, "main");
    GoodsRecord rec(db, state);
    GoodsValues a;
    a.name = "aspirin";
    a.barcode = "B1";
    a.fi = m("1500.5");
    EXPECT_EQ(rec.add(a), 1);   // first code on an empty table
    GoodsValues b = a;
    b.name = "bandage";
    try {
        rec.add(b);
        FAIL() << "a bar code of other goods was saved";
    } catch (const InputError& e) {
        EXPECT_EQ(e.field(), "barcode");
        EXPECT_TRUE(e.message().contains("aspirin"));
    }
    b.barcode = "B2";
    EXPECT_EQ(rec.add(b), 2);

    // Edit to the other's bar code: refused, nothing written.
    Row two = db.first("SELECT * FROM kala WHERE code_kala = 2");
    GoodsValues edit = goodsValues(two);
    edit.barcode = "B1";
    EXPECT_THROW(rec.edit(two, edit), InputError);
    EXPECT_EQ(db.scalar("SELECT barcode FROM kala WHERE code_kala = 2").toString(), "B2");
    // Keeping its own bar code is fine; the edit is audited in its transaction.
    edit.barcode = "B2";
    edit.sharh = "note";
    rec.edit(two, edit);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM List_Del_Edit WHERE tozihat = 'Code_Kala=[2],Name_Kala=[bandage][Edit]'")
                  .toInt(), 1);
    // The row read before that edit is stale now.
    edit.sharh = "again";
    EXPECT_THROW(rec.edit(two, edit), StaleRowError);

    // Goods with a line in another store: not deleted, and its name stays.
    line(1, 1, 9, "1", "0", "10");
    Row one = db.first("SELECT * FROM kala WHERE code_kala = 1");
    try {
        rec.remove(one);
        FAIL();
    } catch (const InputError& e) {
        EXPECT_EQ(e.message(), goods::texts::DeleteRefused);
    }
    GoodsValues renamed = goodsValues(one);
    renamed.name = "other";
    EXPECT_THROW(rec.edit(one, renamed), InputError);
    // Goods without lines: deleted with its audit row.
    two = db.first("SELECT * FROM kala WHERE code_kala = 2");
    rec.remove(two);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM kala").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT id_delete FROM List_Del_Edit WHERE code_amaliat = 1").toInt(), 2);

    struct Right { const char* column; QString expected; std::function<void()> act; };
    for (const Right& r : {Right{"ab_insert_anbar", goods::texts::NoInsertRight, [&] { rec.add(b); }},
                           Right{"ab_edit_anbar", goods::texts::NoEditRight, [&] { rec.edit(one, goodsValues(one)); }},
                           Right{"ab_del_anbar", goods::texts::NoDeleteRight, [&] { rec.remove(one); }}}) {
        state.rights.insert(r.column, 0);
        try {
            r.act();
            ADD_FAILURE() << r.column;
        } catch (const InputError& e) {
            EXPECT_EQ(e.message(), r.expected);
        }
        state.rights.insert(r.column, 1);
    }
}

// Codes from two workstations at once never collide.
// A name or code longer than its column is refused alike on both engines, naming the box,
// and nothing is written (SQLite would keep it whole; PostgreSQL refuses it in its own words).
// Bar codes, technical numbers and expiry days typed in any digits are kept in Latin ones; a
// bar code typed in other digits is the same bar code to the search and to the check.
TEST_P(GoodsTest, NumbersTypedInAnyDigitsAreKeptAndFoundInLatinOnes) {
    store(1, "main");
    GoodsRecord rec(db, state);
    const char* const sets[] = {"0123456789", "۰۱۲۳۴۵۶۷۸۹", "٠١٢٣٤٥٦٧٨٩"};
    const auto in = [](const char* set, const char* latin) {
        const QString d = QString::fromUtf8(set);
        QString t = QString::fromUtf8(latin);
        for (QChar& c : t)
            if (c.isDigit()) c = d.at(c.digitValue());
        return t;
    };
    for (const char* set : sets) {
        SCOPED_TRACE(in(set, "0123456789").toStdString());
        db.exec("DELETE FROM kala");
        GoodsValues v;
        v.name = "aspirin";
        v.barcode = in(set, "6260001");
        v.shomarehFani = in(set, "F-12");
        v.expTarikh = in(set, "1406/01/01");
        const qint64 code = rec.add(v);
        const Row k = db.first("SELECT barcode, shomareh_fani, exp_tarikh FROM kala WHERE code_kala = ?", {code});
        EXPECT_EQ(k.text("barcode"), "6260001");
        EXPECT_EQ(k.text("shomareh_fani"), "F-12");
        EXPECT_EQ(k.text("exp_tarikh"), "1406/01/01");
        for (const char* typed : sets) {
            EXPECT_EQ(goodsClause(GoodsList::withBarcode(in(typed, "6260001"))).values().size(), 1);
            EXPECT_EQ(db.scalar("SELECT count(*) FROM kala k WHERE 1=1" +
                                    goodsClause(GoodsList::withBarcode(in(typed, "6260001"))).andClause(),
                                goodsClause(GoodsList::withBarcode(in(typed, "6260001"))).values()).toLongLong(), 1);
            GoodsValues twin = v;
            twin.name = "twin";
            twin.barcode = in(typed, "6260001");
            EXPECT_THROW(rec.add(twin), InputError);
        }
    }
}

TEST_P(GoodsTest, TextsLongerThanTheirColumnsAreRefusedAlikeOnBothEngines) {
    store(1, "main");
    GoodsRecord rec(db, state);
    GoodsValues v;
    v.name = QString(50, QChar(0x0627));
    const qint64 code = rec.add(v);
    const struct {
        const char* field;
        std::function<void(GoodsValues&)> set;
        QString message;
    } cases[] = {
        {"name_kala", [](GoodsValues& g) { g.name = QString(51, QChar(0x0627)); }, text::tooLongText("نام كالا", 50)},
        {"shomareh_fani", [](GoodsValues& g) { g.shomarehFani = QString(51, 'F'); }, text::tooLongText("شماره فني", 50)},
        {"barcode", [](GoodsValues& g) { g.barcode = QString(51, '7'); }, text::tooLongText("باركد", 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        GoodsValues added = v;
        c.set(added);
        try {
            rec.add(added);
            ADD_FAILURE() << "added";
        } catch (const InputError& e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.field(), c.field);
        }
        const Row read = db.first("SELECT * FROM kala WHERE code_kala = ?", {code});
        GoodsValues edited = goodsValues(read);
        c.set(edited);
        EXPECT_THROW(rec.edit(read, edited), InputError);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM kala").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT name_kala FROM kala WHERE code_kala = ?", {code}).toString(), v.name);
}

TEST_P(GoodsTest, TwoWorkstationsAddGoods) {
    auto second = openSecond();
    AppState other = state;
    other.db = second.get();
    GoodsRecord here(db, state), there(*second, other);
    GoodsValues v;
    v.name = "x";
    QList<qint64> codes;
    for (int i = 0; i < 5; ++i) {
        codes << here.add(v);
        codes << there.add(v);
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(std::unique(codes.begin(), codes.end()), codes.end());
    EXPECT_EQ(codes.last(), 10);
}

TEST_P(GoodsTest, TicksBelongToTheUserAtTheWorkstation) {
    goods(1, "a");
    goods(2, "b");
    goods(3, "c");
    AppState colleague = state;
    colleague.Program_Code_User = 8;
    EXPECT_TRUE(toggleTick(db, state, 2));
    setTicks(db, colleague, GoodsList::all(), true);
    EXPECT_EQ(tickedGoods(db, state), (QList<qint64>{2}));
    setTicks(db, state, GoodsList::all(), true);
    EXPECT_EQ(tickedGoods(db, state), (QList<qint64>{1, 2, 3}));
    setTicks(db, state, GoodsList::one(1), false);
    EXPECT_FALSE(toggleTick(db, state, 2));
    EXPECT_EQ(tickedGoods(db, state), (QList<qint64>{3}));
    EXPECT_EQ(tickedGoods(db, colleague).size(), 3);
    const Rows shown = listGoods(db, state, GoodsList::all());
    EXPECT_FALSE(shown[0].flag("tick"));
    EXPECT_TRUE(shown[2].flag("tick"));
}

TEST_P(GoodsTest, HandBackOfTheRowOrNothing) {
    db.execute("INSERT INTO kala (code_kala, name_kala, fi, fi_forosh, code_unit) VALUES (5, 'x', 1500.4, 2000, 3)");
    handBackGoods(state, db.first("SELECT * FROM kala"));
    EXPECT_EQ(state.warehouse.Code_Kala_Entekhabi, 5);
    EXPECT_EQ(state.warehouse.Fi_Kala_Entekhabi, Money::whole(1500));
    EXPECT_EQ(state.warehouse.Fi_Forosh_Kala_Entekhabi, Money::whole(2000));
    EXPECT_EQ(state.warehouse.Code_Unit_Kala_Entekhabi, 3);
    handBackGoods(state, Row());
    EXPECT_EQ(state.warehouse.Code_Kala_Entekhabi, 0);
    EXPECT_EQ(state.warehouse.Name_Kala_Entekhabi, QString());
}

CLINIC_ON_ENGINES(GoodsTest);

// The alarm after login (asked by the core through its hook) counts the goods of the reorder
// list: a level of 0 means the goods is not watched.
TEST_P(GoodsTest, ReorderAlarmCountsOnlyWatchedGoods) {
    // Not watched (level 0), watched and at its level, watched and above it.
    goods(1, "a", {}, 0);
    goods(2, "b", {}, 5);
    goods(3, "c", {}, 5);
    db.exec("UPDATE kala SET mojodi = CASE code_kala WHEN 2 THEN 5 WHEN 3 THEN 6 ELSE 0 END");
    EXPECT_EQ(goodsAtReorderLevel(db, state), 1);
    EXPECT_EQ(modules::callHook(modules::hooknames::GoodsAtReorderLevel, state).toInt(), 1);
}

// A search text of a million characters (pasted, or handed over by another desk) searches
// on its first characters on both engines; SQLite would refuse the whole pattern with a raw
// "LIKE pattern too complex".
TEST_P(GoodsTest, AnOverlongSearchTextSearchesInsteadOfFailing) {
    goods(1, "aspirin", "111", 5);
    const QString huge(1000000, QLatin1Char('a'));
    GoodsSearch byName, byFani, byBoth;
    byName.name = huge;
    byFani.shomarehFani = huge;
    byBoth.name = "aspirin" + huge;
    byBoth.shomarehFani = "1" + huge;
    for (const GoodsSearch& s : {byName, byFani, byBoth}) {
        Rows rows;
        EXPECT_NO_THROW(rows = listGoods(db, state, GoodsList::of(s)));
        EXPECT_TRUE(rows.empty());
    }
}

// The register lists the chosen store's stock as its lines stand, whatever the stored
// snapshot holds (the figure of the store a document last touched, or one from before a run):
// the rows, the total, "stock not 0" and the reorder list all read it.
TEST_P(GoodsTest, ListShowsTheChosenStoresStockFromItsLines) {
    store(1, "central");
    store(2, "ward");
    goods(1, "gauze", "", 5);
    goods(2, "syringe", "", 0);
    goods(3, "tape", "", 1);
    line(1, 1, 1, "320", "0", "10");
    line(2, 1, 1, "0", "90", "10");      // transferred out of the central store ...
    line(2, 1, 2, "90", "0", "10");      // ... into the ward
    line(3, 2, 1, "7.5", "0", "10");
    line(4, 2, 1, "0", "0.5", "10");
    line(5, 3, 2, "4", "0", "10");       // only in the ward
    line(6, 1, 1, "50", "0", "10", false);   // a kind that keeps no stock
    // The snapshot as the last document left it: the ward's figure for gauze, stale for the rest.
    db.exec("UPDATE kala SET mojodi = CASE code_kala WHEN 1 THEN 90 WHEN 2 THEN 8 ELSE 0 END");

    auto stockOf = [&](const GoodsList& l) {
        QStringList out;
        for (const Row& r : listGoods(db, state, l))
            out << QString::number(r.integer("code_kala")) + "=" + Money::fromVariant(r.value("mojodi")).toPlainText();
        return out.join(' ');
    };
    GoodsList central = GoodsList::all(), ward = GoodsList::all();
    central.store = 1;
    ward.store = 2;
    EXPECT_EQ(stockOf(central), "1=230 2=7 3=0");
    EXPECT_EQ(stockOf(ward), "1=90 2=0 3=4");
    EXPECT_EQ(totalStock(db, central), m("237"));
    EXPECT_EQ(totalStock(db, ward), m("94"));

    GoodsSearch notZero;
    notZero.stockNotZero = true;
    GoodsList centralNotZero = GoodsList::of(notZero), wardNotZero = GoodsList::of(notZero);
    centralNotZero.store = 1;
    wardNotZero.store = 2;
    EXPECT_EQ(stockOf(centralNotZero), "1=230 2=7");
    EXPECT_EQ(stockOf(wardNotZero), "1=90 3=4");
    EXPECT_EQ(totalStock(db, wardNotZero), m("94"));

    // Levels: gauze 5, tape 1 (syringe is not watched).
    GoodsList centralReorder = GoodsList::reorder(), wardReorder = GoodsList::reorder();
    centralReorder.store = 1;
    wardReorder.store = 2;
    EXPECT_EQ(stockOf(centralReorder), "3=0");
    EXPECT_EQ(stockOf(wardReorder), "");

    // A line written after the list was read moves the store's mark, and only that store's.
    const QString before1 = stockMark(db, 1), before2 = stockMark(db, 2);
    EXPECT_EQ(stockMark(db, 1), before1);
    line(7, 1, 1, "0", "11", "10");
    EXPECT_NE(stockMark(db, 1), before1);
    EXPECT_EQ(stockMark(db, 2), before2);
    EXPECT_EQ(stockOf(central), "1=219 2=7 3=0");
    db.exec("UPDATE anbar_itm SET qout = 12 WHERE ID_Anbar_Hdr = 7");   // an edited quantity
    const QString edited = stockMark(db, 1);
    EXPECT_NE(edited, before1);
    EXPECT_EQ(stockOf(central), "1=218 2=7 3=0");
}
