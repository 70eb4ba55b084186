/*
 * Turns a description of goods into SQL conditions and reads the register through them.
 * goodsClause is the shared step: listGoods, totalStock, recomputeStock and recomputePrice all add
 * its conditions to their own, so a filter changed there changes the rows, the total and the
 * rewrites together. Stock comes from the lines in anbar_itm when the list names a store and from
 * kala.mojodi when it does not. The SQL uses positional marks, so each function must bind its
 * values in the order in which the marks stand in the text.
 */
#include "warehouse/goods/GoodsList.h"
#include "core/text/Digits.h"
#include "core/log/Trace.h"
#include "core/money/ExactSum.h"
#include "core/state/AppState.h"
#include "warehouse/goods/FoldedSearch.h"
#include "core/text/NumberInput.h"

namespace clinic::warehouse {

namespace {
// A reorder level of 0 means the goods is not watched.
const char* const kReorderRule = "k.hade_taghaza > 0 and k.hade_taghaza >= k.mojodi";

// The stock of goods k in the list's store, from its lines that count in stock, in whole
// ten-thousandths (exact on both engines); one '?' for the store.
QString storeStockUnits() {
    // The outer COALESCE gives 0 to goods without counted lines in the store, so comparisons treat
    // them as empty stock instead of dropping them on NULL.
    return "COALESCE((SELECT " + money::unitsSum("(i.qin - i.qout)") +
           " FROM anbar_itm i WHERE i.Code_Kala = k.code_kala AND i.Code_Anbar = ? AND i.kardex <> 0), 0)";
}

// The listed stock as SQL with its values: the store's, or the stored snapshot without one.
Conditions stockIs(const GoodsList& list, const QString& comparison) {
    Conditions c;
    if (list.store > 0) c.add(storeStockUnits() + comparison, {list.store});
    else c.add("k.mojodi" + comparison);
    return c;
}
}  // namespace

// Equality counts: level 5 with stock 5 is included, level 5 with stock 6 is not. The stock here
// is the stored snapshot, not one store's lines.
int goodsAtReorderLevel(Database& db, const AppState& state) {
    const QString sql = QStringLiteral("SELECT count(*) FROM kala k WHERE ") + kReorderRule;
    Add_Debug_Log(state, sql);
    return db.scalar(sql, {}, 0).toInt();
}

// With a store, a reorder level of 5 is compared as 50000, so a stock of 4.5, held as 45000 units,
// is listed. Kind::All adds no condition, and the readers add code_kala > 0 themselves, so
// Kind::One with code 0 finds nothing.
Conditions goodsClause(const GoodsList& list) {
    Conditions c;
    switch (list.kind) {
    case GoodsList::Kind::All:
        break;
    case GoodsList::Kind::Search: {
        const GoodsSearch& s = list.search;
        addContains(c, "k.name_kala", s.name);
        addContains(c, "k.shomareh_fani", toLatinDigits(s.shomarehFani));
        if (const auto code = text::readInteger(s.code.trimmed(), QStringLiteral("كد"), QStringLiteral("code_kala")))
            c.equal("k.code_kala", *code);
        if (s.stockNotZero) c.append(stockIs(list, QStringLiteral(" <> 0")));
        if (s.group > 0) c.equal("k.code_goroh_kala", s.group);
        if (s.klass > 0) c.equal("k.code_tabagheh_kala", s.klass);
        break;
    }
    case GoodsList::Kind::Barcode:
        // An exact match, unlike the name search; GoodsRecord stores bar codes converted and
        // trimmed the same way, so other digits still match.
        c.equal("k.barcode", toLatinDigits(list.barcode).trimmed());
        break;
    case GoodsList::Kind::Reorder:
        // Units are ten-thousandths: the level is compared in the same measure.
        if (list.store > 0) c.add("k.hade_taghaza > 0").append(stockIs(list, " <= k.hade_taghaza * 10000"));
        else c.add(kReorderRule);
        break;
    case GoodsList::Kind::One:
        c.equal("k.code_kala", list.code);
        break;
    }
    return c;
}

// The code breaks ties between equal names, which keeps their order fixed from one read to the
// next.
QString goodsOrder(const GoodsList& list) {
    return list.kind == GoodsList::Kind::Search ? QStringLiteral(" order by k.name_kala, k.code_kala")
                                                : QStringLiteral(" order by k.code_kala");
}

Rows listGoods(Database& db, const AppState& state, const GoodsList& list) {
    const Conditions c = goodsClause(list);
    QVariantList params;
    // The store's mark stands in the SELECT list, the next two in the tick join and the rest in
    // WHERE. For store 3 with stockNotZero, 3 is bound twice: here and again among the clause's
    // values.
    if (list.store > 0) params << list.store;
    params << state.Program_Code_User << state.Computer_Name;
    params << c.values();
    // The tick join cannot double a goods row: the key of kala_tick is user, workstation and
    // goods, and the first two are fixed here.
    Rows rows = db.rows(QStringLiteral("SELECT k.*, ") +
                       (list.store > 0 ? storeStockUnits() + " AS store_stock_units, " : QString()) +
                       "g.name_goroh, t.name_tabagheh, u.name_unit, n.name_noa_kala, "
                       "CASE WHEN tk.code_kala IS NULL THEN 0 ELSE 1 END AS tick "
                       "FROM kala k "
                       "LEFT JOIN goroh_kala g ON g.code_goroh = k.code_goroh_kala "
                       "LEFT JOIN tabagheh_kala t ON t.code_tabagheh = k.code_tabagheh_kala "
                       "LEFT JOIN unit u ON u.code_unit = k.code_unit "
                       "LEFT JOIN noa_kala n ON n.code_noa_kala = k.code_noa_kala "
                       "LEFT JOIN kala_tick tk ON tk.code_kala = k.code_kala AND tk.code_user = ? "
                       "AND tk.computer_name = ? "
                       "WHERE k.code_kala > 0" + c.andClause() + goodsOrder(list),
                   params);
    // k.* brought the snapshot in mojodi; overwriting it lets the printed lists read one column
    // whether or not a store is chosen.
    if (list.store > 0)
        for (Row& r : rows) r.set("mojodi", money::unitsValue(r.value("store_stock_units")).toVariant());
    return rows;
}

Quantity totalStock(Database& db, const GoodsList& list) {
    const Conditions c = goodsClause(list);
    if (list.store <= 0)
        return Money::fromVariant(
            db.scalar("SELECT COALESCE(SUM(k.mojodi), 0) FROM kala k WHERE k.code_kala > 0" + c.andClause(), c.values(), 0));
    // One grouped read of the store's lines of the listed goods.
    return money::unitsValue(db.scalar("SELECT " + money::unitsSum("(i.qin - i.qout)") +
                                           " FROM anbar_itm i WHERE i.Code_Anbar = ? AND i.kardex <> 0 AND i.Code_Kala IN"
                                           " (SELECT k.code_kala FROM kala k WHERE k.code_kala > 0" + c.andClause() + ")",
                                       QVariantList{list.store} + c.values(), 0));
}

QString stockMark(Database& db, qint64 store) {
    const Row r = db.first("SELECT COUNT(*) AS n, COALESCE(MAX(ID_Anbar_Itm), 0) AS last_line, " +
                               money::unitsSum("qin") + " AS qin_units, " + money::unitsSum("qout") +
                               " AS qout_units FROM anbar_itm WHERE Code_Anbar = ? AND kardex <> 0",
                           {store});
    // In and out are kept apart: raising both by 1 leaves the net stock as it was but still
    // changes the mark.
    return QStringList{r.text("n"), r.text("last_line"), r.text("qin_units"), r.text("qout_units")}.join('/');
}

bool hasLines(Database& db, qint64 codeKala) {
    return db.first("SELECT 1 AS found FROM anbar_itm WHERE code_kala = ? LIMIT 1", {codeKala}).has("found");
}

}  // namespace clinic::warehouse
