/*
 * Builds the data that fills the printed ledger list, the summaries and the voucher cover, and
 * picks the template of each summary. Each builder sets the shared heading fields, turns its input
 * into a numbered list called "rows" and then sets the sums. The sums differ in origin: listData()
 * and summaryData() copy figures handed to them, while coverData() adds up the rows it prints.
 * Only centreTexts() asks the database; its result is passed in by the caller, so the builders
 * work on values alone.
 */
#include "accounts/ledger_report/LedgerReportPrint.h"

namespace clinic::accounts::ledgerreport {

// TrialBalance leaves the switch by break and takes the return below it, so a value outside the
// enumerators would get that template too and every path returns a name.
QString summaryTemplate(Summary kind) {
    switch (kind) {
    case Summary::Account: return QStringLiteral("accounts/sarjame_hesab.html");
    case Summary::Heading: return QStringLiteral("accounts/sarjame_babat.html");
    case Summary::SubHeading: return QStringLiteral("accounts/sarjame_zir_goroh_babat.html");
    case Summary::Date: return QStringLiteral("accounts/sarjame_tarikh_hesab.html");
    case Summary::TrialBalance: break;
    }
    return QStringLiteral("accounts/taraz_azmayeshi.html");
}

CentreTexts centreTexts(Database& db) {
    const Row r = db.first("SELECT onvan, address FROM setting");
    return {r.text("onvan"), r.text("address")};
}

namespace {
// Both kinds of list and the summaries share these field names; a printout without a period passes
// empty dates, as coverData() does.
void header(report::ReportData& d, const CentreTexts& centre, const QString& from, const QString& to) {
    d.set("onvan", centre.onvan);
    d.set("address", centre.address);
    d.set("az_tarikh", from);
    d.set("ta_tarikh", to);
}

// One printed ledger row: date, voucher number, account name, description, debit, credit.
report::ReportData lineOf(const Row& r, qint64 n) {
    // n is the printed line number, counted from 1 by the caller, so the second row gets 2.
    report::ReportData item;
    item.set("_row", n);
    item.set("tarikh", r.text("tarikh"));
    item.set("shomare_sanad", r.integer("shomare_sanad"));
    item.set("name_hesab", r.text("name_hesab"));
    item.set("sharh", r.text("sharh"));
    item.set("bed", Money::fromVariant(r.value("bed")));
    item.set("bes", Money::fromVariant(r.value("bes")));
    return item;
}
}  // namespace

report::ReportData listData(const Rows& rows, const CentreTexts& centre, const QString& from, const QString& to,
                            const std::optional<Totals>& totals) {
    report::ReportData d;
    header(d, centre, from, to);
    std::vector<report::ReportData> items;
    qint64 n = 0;
    for (const Row& r : rows) items.push_back(lineOf(r, ++n));
    d.setList("rows", items);
    // The sums are the last search's; a list never searched prints none.
    d.setFlag("has_totals", totals.has_value());
    // Without totals the three sum fields stay unset, so a template has to test has_totals before
    // it prints them.
    if (totals) {
        d.set("sum_bed", totals->bed);
        d.set("sum_bes", totals->bes);
        d.set("mandeh", totals->mandeh());
    }
    return d;
}

report::ReportData summaryData(const SummaryResult& result, const CentreTexts& centre, const QString& from,
                               const QString& to) {
    report::ReportData d;
    header(d, centre, from, to);
    std::vector<report::ReportData> items;
    qint64 n = 0;
    for (const SummaryLine& line : result.lines) {
        report::ReportData item;
        item.set("_row", ++n);
        item.set("code", line.code);
        item.set("name", line.name);
        item.set("s_bed", line.bed);
        item.set("s_bes", line.bes);
        item.set("m_bed", line.mBed);
        item.set("m_bes", line.mBes);
        items.push_back(std::move(item));
    }
    d.setList("rows", items);
    d.set("sum_bed", result.bed);
    d.set("sum_bes", result.bes);
    d.set("sum_m_bed", result.mBed);
    d.set("sum_m_bes", result.mBes);
    return d;
}

report::ReportData coverData(const Rows& rows, const CentreTexts& centre) {
    report::ReportData d;
    header(d, centre, {}, {});
    // Taken as text here, though each line holds it as an integer, so that an empty list can give
    // an empty string; front() must not be called on empty rows.
    d.set("shomare_sanad", rows.empty() ? QString() : rows.front().text("shomare_sanad"));
    d.set("tarikh", rows.empty() ? QString() : rows.front().text("tarikh"));
    std::vector<report::ReportData> items;
    Money bed, bes;
    qint64 n = 0;
    for (const Row& r : rows) {
        items.push_back(lineOf(r, ++n));
        // Rows with bed 500 and 200 and bes 0 and 700 end with both sums at 700.
        bed += Money::fromVariant(r.value("bed"));
        bes += Money::fromVariant(r.value("bes"));
    }
    d.setList("rows", items);
    d.set("sum_bed", bed);
    d.set("sum_bes", bes);
    return d;
}

}  // namespace clinic::accounts::ledgerreport
