/*
 * Turns party rows into the values of the printed list, one entry under "rows" for each row, in
 * the order given.
 */
#include "accounts/parties/PartyListPrint.h"

namespace clinic::accounts::parties {

report::ReportData listPrintData(const Rows& list, const QString& onvan) {
    report::ReportData data;
    data.set("onvan", onvan);
    std::vector<report::ReportData> items;
    qint64 n = 0;
    for (const Row& r : list) {
        report::ReportData item;
        item.set("_row", ++n);
        item.set("name_moshtari", r.text("name_moshtari"));
        item.set("mobil", r.text("Mobil"));
        item.set("tel", r.text("Tel"));
        item.set("address1", r.text("Address1"));
        items.push_back(std::move(item));
    }
    data.setList("rows", items);
    // The running number has ended at the row count, 0 for an empty list.
    data.set("tedad", n);
    return data;
}

}  // namespace clinic::accounts::parties
