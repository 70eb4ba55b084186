/*
 * Looks goods up by code and turns a kala row into PickedGoods. Both lookups share one column list
 * and one row mapping, so they fill the same fields.
 */
#include "warehouse/line_entry/GoodsByCode.h"

namespace clinic::warehouse {

namespace {
const QString GoodsColumns = QStringLiteral(
    "SELECT code_kala, name_kala, fi, fi_forosh, code_unit, code_goroh_kala, code_tabagheh_kala, code_noa_kala"
    " FROM kala WHERE code_kala = ?");

PickedGoods fromRow(const Row& r) {
    PickedGoods g;
    g.codeKala = r.integer("code_kala");
    g.name = r.text("name_kala");
    g.fi = Money::fromVariant(r.value("fi"));
    // The sale price passes through toWhole; fi keeps what the column holds.
    g.fiForosh = Money::whole(Money::fromVariant(r.value("fi_forosh")).toWhole());
    g.codeUnit = r.integer("code_unit");
    g.codeGoroh = r.integer("code_goroh_kala");
    g.codeTabagheh = r.integer("code_tabagheh_kala");
    g.codeNoaKala = r.integer("code_noa_kala");
    return g;
}
}  // namespace

QString GoodsByCode::message() const {
    switch (outcome) {
    case GoodsLookup::EmptyName: return EmptyGoodsNameText;
    case GoodsLookup::Several: return SeveralGoodsText;
    default: return {};
    }
}

GoodsByCode Find_Kala_By_Code(Database& db, qint64 codeKala) {
    const Rows rows = db.rows(GoodsColumns, {codeKala});
    GoodsByCode out;
    if (rows.empty()) return out;
    // goods stays at its defaults here, so its codeKala is 0.
    if (rows.size() > 1) { out.outcome = GoodsLookup::Several; return out; }
    out.goods = fromRow(rows.front());
    // A name of spaces only counts as empty, though goods is still filled in.
    out.outcome = out.goods.name.trimmed().isEmpty() ? GoodsLookup::EmptyName : GoodsLookup::Found;
    return out;
}

PickedGoods goodsRow(Database& db, qint64 codeKala) {
    const Row r = db.first(GoodsColumns, {codeKala});
    return r.isEmpty() ? PickedGoods{} : fromRow(r);
}

}  // namespace clinic::warehouse
