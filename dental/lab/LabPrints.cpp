/*
 * Turns the listed orders into the data a print template reads, one item per order with its
 * columns under lower-case names, plus the total.
 */
#include "dental/lab/LabPrints.h"

namespace clinic::dental::lab {

report::ReportData listData(const Rows& orders, const Money& total) {
    report::ReportData data;
    std::vector<report::ReportData> items;
    items.reserve(orders.size());
    int n = 0;
    for (const Row& r : orders) {
        report::ReportData item;
        item.set("_row", ++n);
        for (int i = 0; i < r.count(); ++i) {
            const QString col = r.name(i).toLower();
            // Lower-casing first lets the r_bes test match however the query spells the column.
            item.setValue(col, r.at(i), col == "r_bes");
        }
        items.push_back(std::move(item));
    }
    data.setList("labratvar", items);
    data.set("s_r_bes", total);
    return data;
}

QString templateOf(int number) { return QStringLiteral("dental/labratvar/labratvar%1.html").arg(number); }

}  // namespace clinic::dental::lab
