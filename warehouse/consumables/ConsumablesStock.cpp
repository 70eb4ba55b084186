/*
 * Computes stock as entries less reception use, for one code with two sums or for the whole code
 * list with one grouped query. Both read the visits directly, so neither depends on when the stock
 * card was last rebuilt.
 */
#include "warehouse/consumables/ConsumablesStock.h"
#include "core/db/Database.h"

namespace clinic::warehouse::consumables {

QString CodeStock::label() const {
    // A code used beyond its entries shows a negative result: 4 in and 6 out gives "4-6=-2".
    return QString::number(in) + "-" + QString::number(out) + "=" + QString::number(stock());
}

CodeStock Mojodi_Code_Ertebat(Database& db, const QString& code) {
    // A sum over no rows is NULL in SQL; COALESCE makes it 0, so an unknown code yields 0-0=0.
    CodeStock s;
    s.in = db.scalar("SELECT COALESCE(SUM(Tedad), 0) FROM Vorod_Daro WHERE Tedad > 0 AND Code_Ertebat = ?", {code})
               .toLongLong();
    s.out = db.scalar("SELECT COALESCE(SUM(tedad_darman), 0) FROM morajeat WHERE code_ertebat = ?", {code})
                .toLongLong();
    return s;
}

std::vector<StockRow> Mojodi_Daro(Database& db) {
    // Entries are saved only above 0 and derived consumption rows carry 0, so summing every
    // row agrees with the per-code figure above.
    const Rows rows = db.rows(
        "SELECT l.code_ertebat, l.name_darman, COALESCE(v.s, 0) - COALESCE(m.s, 0) AS mojodi"
        " FROM list_code_ertebat l"
        " LEFT JOIN (SELECT Code_Ertebat, SUM(Tedad) AS s FROM Vorod_Daro GROUP BY Code_Ertebat) v"
        "   ON v.Code_Ertebat = l.code_ertebat"
        " LEFT JOIN (SELECT code_ertebat, SUM(tedad_darman) AS s FROM morajeat"
        "   WHERE code_ertebat IN (SELECT code_ertebat FROM list_code_ertebat) GROUP BY code_ertebat) m"
        "   ON m.code_ertebat = l.code_ertebat"
        " ORDER BY mojodi, l.code_ertebat");
    // A listed code with no entries and 4 used comes out as 0 - 4 = -4 and sorts ahead of those in
    // stock.
    std::vector<StockRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back({r.text("code_ertebat"), r.text("name_darman"), r.integer("mojodi")});
    return out;
}

}  // namespace clinic::warehouse::consumables
