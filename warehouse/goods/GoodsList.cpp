#include "warehouse/goods/GoodsList.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"
#include "warehouse/goods/FoldedSearch.h"
#include "core/text/NumberInput.h"

namespace clinic::warehouse {

namespace {
// A reorder level of 0 means the goods is not watched.
const char* const kReorderRule = "k.hade_taghaza > 0 and k.hade_taghaza >= k.mojodi";
}  // namespace

int goodsAtReorderLevel(Database& db, const AppState& state) {
    const QString sql = QStringLiteral("SELECT count(*) FROM kala k WHERE ") + kReorderRule;
    Add_Debug_Log(state, sql);
    return db.scalar(sql, {}, 0).toInt();
}

Conditions goodsClause(const GoodsList& list) {
    Conditions c;
    switch (list.kind) {
    case GoodsList::Kind::All:
        break;
    case GoodsList::Kind::Search: {
        const GoodsSearch& s = list.search;
        addContains(c, "k.name_kala", s.name);
        addContains(c, "k.shomareh_fani", s.shomarehFani);
        if (const auto code = text::readInteger(s.code.trimmed(), QStringLiteral("كد"), QStringLiteral("code_kala")))
            c.equal("k.code_kala", *code);
        if (s.stockNotZero) c.add("k.mojodi <> 0");
        if (s.group > 0) c.equal("k.code_goroh_kala", s.group);
        if (s.klass > 0) c.equal("k.code_tabagheh_kala", s.klass);
        break;
    }
    case GoodsList::Kind::Barcode:
        c.equal("k.barcode", list.barcode.trimmed());
        break;
    case GoodsList::Kind::Reorder:
        c.add(kReorderRule);
        break;
    case GoodsList::Kind::One:
        c.equal("k.code_kala", list.code);
        break;
    }
    return c;
}

QString goodsOrder(const GoodsList& list) {
    return list.kind == GoodsList::Kind::Search ? QStringLiteral(" order by k.name_kala, k.code_kala")
                                                : QStringLiteral(" order by k.code_kala");
}

Rows listGoods(Database& db, const AppState& state, const GoodsList& list) {
    const Conditions c = goodsClause(list);
    QVariantList params{state.Program_Code_User, state.Computer_Name};
    params << c.values();
    return db.rows(QStringLiteral(
                       "SELECT k.*, g.name_goroh, t.name_tabagheh, u.name_unit, n.name_noa_kala, "
                       "CASE WHEN tk.code_kala IS NULL THEN 0 ELSE 1 END AS tick "
                       "FROM kala k "
                       "LEFT JOIN goroh_kala g ON g.code_goroh = k.code_goroh_kala "
                       "LEFT JOIN tabagheh_kala t ON t.code_tabagheh = k.code_tabagheh_kala "
                       "LEFT JOIN unit u ON u.code_unit = k.code_unit "
                       "LEFT JOIN noa_kala n ON n.code_noa_kala = k.code_noa_kala "
                       "LEFT JOIN kala_tick tk ON tk.code_kala = k.code_kala AND tk.code_user = ? "
                       "AND tk.computer_name = ? "
                       "WHERE k.code_kala > 0") + c.andClause() + goodsOrder(list),
                   params);
}

Quantity totalStock(Database& db, const GoodsList& list) {
    const Conditions c = goodsClause(list);
    return Money::fromVariant(
        db.scalar("SELECT COALESCE(SUM(k.mojodi), 0) FROM kala k WHERE k.code_kala > 0" + c.andClause(), c.values(), 0));
}

bool hasLines(Database& db, qint64 codeKala) {
    return db.first("SELECT 1 AS found FROM anbar_itm WHERE code_kala = ? LIMIT 1", {codeKala}).has("found");
}

}  // namespace clinic::warehouse
