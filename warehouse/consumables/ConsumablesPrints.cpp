/*
 * Turns rows already read by the card, entry and stock code into the named values a report
 * template takes. The shared helper sets the centre's title and builds the numbered list, calling
 * a small function for each row's own fields. The names set here are the contract with the
 * templates, so renaming one means changing the template too.
 */
#include "warehouse/consumables/ConsumablesPrints.h"
#include "core/settings/SettingsReaders.h"
#include "warehouse/consumables/ConsumablesTexts.h"

namespace clinic::warehouse::consumables::prints {

namespace {
// The centre's title and the list section "rows", each row numbered from 1.
template <typename T, typename Fill>
report::ReportData listed(Database& db, const std::vector<T>& rows, Fill fill) {
    report::ReportData d;
    d.set("onvan", settingText(db, "setting", "onvan"));
    std::vector<report::ReportData> items;
    for (const T& row : rows) {
        report::ReportData r;
        // The size is read before the row is appended, so the first row gets 0 + 1 = 1.
        r.set("_row", qint64(items.size() + 1));
        fill(r, row);
        items.push_back(r);
    }
    // Set even when there are no rows, so the template then receives an empty list.
    d.setList("rows", items);
    return d;
}
}  // namespace

report::ReportData entriesData(Database& db, const std::vector<Entry>& rows) {
    report::ReportData d = listed(db, rows, [](report::ReportData& r, const Entry& e) {
        r.set("tarikh", e.tarikh);
        r.set("code_ertebat", e.codeErtebat);
        r.set("name_darman", e.nameDarman);
        r.set("tedad", e.tedad);
        r.set("sharh", e.sharh);
    });
    d.set("title", texts::EntriesTitle);
    return d;
}

report::ReportData stockData(Database& db, const std::vector<StockRow>& rows) {
    return listed(db, rows, [](report::ReportData& r, const StockRow& s) {
        r.set("code_ertebat", s.codeErtebat);
        r.set("name_darman", s.nameDarman);
        r.set("mojodi", s.mojodi);
    });
}

report::ReportData cardData(Database& db, const std::vector<CardRow>& rows, const QString& drugLine) {
    report::ReportData d = listed(db, rows, [](report::ReportData& r, const CardRow& c) {
        r.set("tarikh", c.tarikh);
        r.set("tedad", c.tedad);
        r.set("tedad_out", c.tedadOut);
        // The balance is printed as stored, so the card has to be rebuilt before its rows are
        // read.
        r.set("tedad_mandeh", c.tedadMandeh);
        r.set("exp_tarikh", c.expTarikh);
        r.set("sharh", c.sharh);
    });
    d.set("title", texts::CardTitle);
    d.set("daro", drugLine);
    return d;
}

}  // namespace clinic::warehouse::consumables::prints
