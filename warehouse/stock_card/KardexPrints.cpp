/*
 * Turns the listed stock lines into the data a print template reads: one item per line with its
 * columns and looked-up names, then the heading values and the line count.
 */
#include "warehouse/stock_card/KardexPrints.h"

namespace clinic::warehouse {

namespace kardexprints {
QString editable(int n) { return QStringLiteral("FR_Kardex_Kala_%1.html").arg(n); }
}  // namespace kardexprints

report::ReportData cardPrintData(const Rows& rows, const WarehouseNames& names, const CardPrintHeading& h) {
    std::vector<report::ReportData> items;
    items.reserve(rows.size());
    int n = 0;
    for (const Row& r : rows) {
        report::ReportData item;
        // Numbering follows the order of the rows as given and starts at 1, independent of the
        // line's own radif.
        item.set("_row", ++n);
        for (int i = 0; i < r.count(); ++i) {
            const QString f = r.name(i);
            const bool money = f.compare("Fi", Qt::CaseInsensitive) == 0 || f.compare("Jam", Qt::CaseInsensitive) == 0;
            item.setValue(f, r.at(i), money);
            // A mixed-case column is stored under both spellings, so Code_Kala is also found as
            // code_kala; radif, already lower case, is stored once.
            if (f != f.toLower()) item.setValue(f.toLower(), r.at(i), money);
        }
        item.set("name_noa_anbar", names.kinds.name(r.value("Code_Noa_Anbar")));
        item.set("name_anbar", names.stores.name(r.value("Code_Anbar")));
        item.set("name_moshtari", names.parties.name(r.value("Code_Tafzil")));
        item.set("name_unit", names.units.name(r.value("Code_Unit")));
        // A name that came with the row is kept; the heading's goods name fills in only when the
        // query had no such column.
        if (!r.has("name_kala")) item.set("name_kala", h.goodsName);
        items.push_back(std::move(item));
    }
    report::ReportData d;
    d.setList(CardDataSet, items);
    d.set("caption", h.caption);
    d.set("onvan", h.onvan);
    d.set("from_tarikh", h.fromTarikh.trimmed());
    d.set("to_tarikh", h.toTarikh.trimmed());
    d.set("tedad", qint64(rows.size()));
    return d;
}

}  // namespace clinic::warehouse
