#include "warehouse/consumables/ConsumablesPrints.h"
#include "core/settings/SettingsReaders.h"
#include "warehouse/consumables/ConsumablesTexts.h"

namespace clinic::consumables::prints {

namespace {
report::ReportData titled(Database& db) {
    report::ReportData d;
    d.set("onvan", settingText(db, "setting", "onvan"));
    return d;
}
}  // namespace

report::ReportData entriesData(Database& db, const std::vector<Entry>& rows) {
    report::ReportData d = titled(db);
    d.set("title", texts::EntriesTitle);
    std::vector<report::ReportData> items;
    for (const Entry& e : rows) {
        report::ReportData r;
        r.set("_row", qint64(items.size() + 1));
        r.set("tarikh", e.tarikh);
        r.set("code_ertebat", e.codeErtebat);
        r.set("name_darman", e.nameDarman);
        r.set("tedad", e.tedad);
        r.set("sharh", e.sharh);
        items.push_back(r);
    }
    d.setList("rows", items);
    return d;
}

report::ReportData stockData(Database& db, const std::vector<StockRow>& rows) {
    report::ReportData d = titled(db);
    std::vector<report::ReportData> items;
    for (const StockRow& s : rows) {
        report::ReportData r;
        r.set("_row", qint64(items.size() + 1));
        r.set("code_ertebat", s.codeErtebat);
        r.set("name_darman", s.nameDarman);
        r.set("mojodi", s.mojodi);
        items.push_back(r);
    }
    d.setList("rows", items);
    return d;
}

report::ReportData cardData(Database& db, const std::vector<CardRow>& rows, const QString& drugLine) {
    report::ReportData d = titled(db);
    d.set("title", texts::CardTitle);
    d.set("daro", drugLine);
    std::vector<report::ReportData> items;
    for (const CardRow& c : rows) {
        report::ReportData r;
        r.set("_row", qint64(items.size() + 1));
        r.set("tarikh", c.tarikh);
        r.set("tedad", c.tedad);
        r.set("tedad_out", c.tedadOut);
        r.set("tedad_mandeh", c.tedadMandeh);
        r.set("exp_tarikh", c.expTarikh);
        r.set("sharh", c.sharh);
        items.push_back(r);
    }
    d.setList("rows", items);
    return d;
}

}  // namespace clinic::consumables::prints
