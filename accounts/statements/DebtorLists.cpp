/*
 * Works out who owes and who is owed, for patients and for ledger accounts, and shapes the patient
 * lists for printing. A patient list starts as a statement with bound conditions, becomes rows in
 * patientBalances, can gain whole and earlier balances in withBroughtForward, and ends as report
 * data through one shared builder. Sums leave the database as text and become Money through
 * unitsValue. Whoever has equal debits and credits appears on neither side.
 */
#include "accounts/statements/DebtorLists.h"
#include "core/db/Conditions.h"
#include "accounts/balance/PatientBalance.h"
#include "accounts/ledger/LedgerEntry.h"
#include "core/errors/InputError.h"
#include "core/log/SqlTextLog.h"
#include "core/money/ExactSum.h"
#include "core/state/AppState.h"
#include <QHash>
#include <functional>

namespace clinic::accounts::statements {

using money::unitsSum;
using money::unitsValue;

namespace {
// The patient's name and telephone.
QString patientColumns() {
    // NULL joined with || makes the whole text NULL, so each part falls back to an empty string,
    // and TRIM drops the space left over when a part is missing.
    return QStringLiteral(", TRIM(COALESCE(b.name,'') || ' ' || COALESCE(b.famil,'')) AS name_bimar, b.tel AS tel");
}
// The left join keeps a balance in the list even when bimaran has no row for that patient; the
// name is then empty.
QString patientJoin() { return QStringLiteral(" LEFT JOIN bimaran b ON b.code_bimar = g.code_bimar"); }
}  // namespace

// Whoever runs this text binds the condition values twice over, as patientBalances does; otherwise
// values and placeholders no longer match.
QString patientBalancesStatement(Database&, const VisitConditions& c, BalanceSide side) {
    // Summed as whole ten-thousandths: exact, and ordered exactly, on both engines.
    const QString bed = "COALESCE(" + unitsSum("m.r_bed") + ", 0)";
    const QString bes = "COALESCE(" + unitsSum("m.r_bes") + ", 0)";
    const bool debtors = side == BalanceSide::Debtors;
    // Both sides put the largest balance first: debtors sort descending, while creditors sort
    // ascending, so -500 comes before -20. The patient code settles ties and keeps the order
    // stable. Grouping is finished before the join, so patient details cannot affect the sums.
    return "SELECT g.code_bimar" + patientColumns() +
           ", CAST(g.s_bed AS VARCHAR(40)) AS s_bed, CAST(g.s_bes AS VARCHAR(40)) AS s_bes FROM"
           " (SELECT m.code_bimar, " + bed + " AS s_bed, " + bes + " AS s_bes FROM " + balanceRowsOfLines(c.conditions.andClause()) +
           " m GROUP BY m.code_bimar HAVING " + bed + " - " + bes + (debtors ? " > 0" : " < 0") + ") g" + patientJoin() +
           " ORDER BY g.s_bed - g.s_bes" + (debtors ? " DESC" : "") + ", g.code_bimar";
}

std::vector<PatientBalanceRow> patientBalances(Database& db, const VisitConditions& c, BalanceSide side) {
    std::vector<PatientBalanceRow> out;
    for (const Row& r : db.rows(patientBalancesStatement(db, c, side), twice(c.conditions.values())))
        out.push_back({r.integer("code_bimar"), r.text("name_bimar"), r.text("tel"), unitsValue(r["s_bed"]),
                       unitsValue(r["s_bes"])});
    return out;
}

// Builds the statement again without running it and appends the values in binding order, so it has
// to be given the same conditions and side as the list it records.
void traceList(Database& db, const AppState& state, const VisitConditions& c, BalanceSide side) {
    if (!state.Program_Debug) return;
    QStringList values;
    for (const QVariant& v : twice(c.conditions.values())) values << v.toString();
    const QString text = patientBalancesStatement(db, c, side) + QStringLiteral(" [") + values.join(", ") + ']';
    Save_Sql_Text_File(text);
    Add_Record_Sql_Text_Log(db, text);
}

// Only the start date is taken from the conditions; the other filters do not narrow these
// balances. The result has the same length and order as the given list.
std::vector<BroughtForwardRow> withBroughtForward(Database& db, const VisitConditions& c,
                                                  const std::vector<PatientBalanceRow>& list) {
    // Only the listed patients' visits are summed, a few hundred patients to a statement:
    // a month's list holds a fraction of the month's patients, and each patient's visits
    // come from the index on (code_bimar, tarikh, ..., r_bed, r_bes) alone.
    const QString from = c.fromDate.trimmed();
    const QString total = unitsSum("(a.r_bed - a.r_bes)");
    // The comparison is strict, so a visit on the start date belongs to the period and not to the
    // earlier balance. Without a start date both figures are the whole balance.
    const QString before = from.isEmpty() ? total : unitsSum("(CASE WHEN a.tarikh < ? THEN a.r_bed - a.r_bes ELSE 0 END)");
    QHash<qint64, std::pair<Money, Money>> byPatient;
    constexpr size_t chunk = 400;
    // A list of 900 patients runs as 400, 400 and 100. A full chunk with a start date binds 801
    // values: the date and 400 codes twice.
    for (size_t start = 0; start < list.size(); start += chunk) {
        const size_t end = std::min(list.size(), start + chunk);
        QVariantList values;
        // The date goes first because its placeholder stands in the select list, ahead of the
        // patient codes in FROM.
        if (!from.isEmpty()) values << from;
        QVariantList codes;
        for (size_t i = start; i < end; ++i) codes << list[i].codeBimar;
        values << twice(codes);
        // The whole balance is the accounts' rule (a pharmacy sheet counts as the sheet).
        const Rows rows = db.rows("SELECT a.code_bimar, CAST(COALESCE(" + total + ", 0) AS VARCHAR(40)) AS kol, CAST(COALESCE(" +
                                      before + ", 0) AS VARCHAR(40)) AS ghabl FROM " +
                                      balanceRows(" AND m.code_bimar IN (" + placeholders(int(end - start)) + ")") +
                                      " a GROUP BY a.code_bimar",
                                  values);
        for (const Row& r : rows) byPatient.insert(r.integer("code_bimar"), {unitsValue(r["kol"]), unitsValue(r["ghabl"])});
    }
    std::vector<BroughtForwardRow> out;
    out.reserve(list.size());
    for (const PatientBalanceRow& p : list) {
        const auto it = byPatient.constFind(p.codeBimar);
        // A patient for whom the query returned no row gets zero for both figures and stays in the
        // list.
        out.push_back({p, it == byPatient.cend() ? Money() : it->first, it == byPatient.cend() ? Money() : it->second});
    }
    return out;
}

// 0 means no patient: it is returned for an index outside the list, such as -1 or any index into
// an empty list, and for a code below 1.
qint64 handBackCode(const std::vector<PatientBalanceRow>& list, int current) {
    if (current < 0 || current >= int(list.size())) return 0;
    const qint64 code = list[size_t(current)].codeBimar;
    return code < 1 ? 0 : code;
}

// accountBalances does not check this right itself, so the caller has to do so before reading the
// accounts.
void requireAccountLists(const AppState& state) {
    if (!state.right("ab_view_hesab")) throw InputError(accounts::ledger::noRightText());
}

std::vector<AccountBalanceRow> accountBalances(Database& db, BalanceSide side) {
    const QString bed = "COALESCE(" + unitsSum("h.bed") + ", 0)";
    const QString bes = "COALESCE(" + unitsSum("h.bes") + ", 0)";
    // Several moshtari rows may share one code_tafzil; taking MAX in a subquery yields a single
    // name, where a join would repeat the account. An account with no match has a NULL name.
    const QString name = QStringLiteral("(SELECT MAX(x.name_moshtari) FROM moshtari x WHERE x.code_tafzil = g.code_tafzil)");
    const Rows rows = db.rows("SELECT g.code_tafzil, " + name +
                              " AS name_moshtari, CAST(g.s_bed AS VARCHAR(40)) AS s_bed, CAST(g.s_bes AS VARCHAR(40)) AS s_bes"
                              " FROM (SELECT h.code_tafzil, " + bed + " AS s_bed, " + bes + " AS s_bes FROM hesab h"
                              " GROUP BY h.code_tafzil HAVING " + bed + " - " + bes +
                              (side == BalanceSide::Debtors ? " > 0" : " < 0") +
                              ") g ORDER BY g.s_bed - g.s_bes DESC, g.code_tafzil");
    std::vector<AccountBalanceRow> out;
    for (const Row& r : rows)
        out.push_back({r.text("code_tafzil"), r.text("name_moshtari"), unitsValue(r["s_bed"]), unitsValue(r["s_bes"])});
    return out;
}

// Any tag other than 0, negative ones included, selects the creditors.
BalanceSide accountSideOfTag(qint64 tag) { return tag == 0 ? BalanceSide::Debtors : BalanceSide::Creditors; }

QString accountListCaption(BalanceSide side) {
    return side == BalanceSide::Debtors ? QStringLiteral(" بدهكاران ") : QStringLiteral(" بستانكاران ");
}

namespace {
// Dates made only of blanks count as absent: the text is set empty and its flag false, so a
// template can test the flag.
void setPeriod(report::ReportData& d, const VisitConditions& c) {
    d.set("az_tarikh", c.fromDate.trimmed());
    d.set("ta_tarikh", c.toDate.trimmed());
    d.setFlag("has_az_tarikh", !c.fromDate.trimmed().isEmpty());
    d.setFlag("has_ta_tarikh", !c.toDate.trimmed().isEmpty());
}
void setPatient(report::ReportData& item, qint64 n, const PatientBalanceRow& p) {
    item.set("_row", n);
    item.set("code_bimar", p.codeBimar);
    item.set("name_bimar", p.name);
    item.set("tel", p.tel);
    item.set("s_bed", p.bed);
    item.set("s_bes", p.bes);
    item.set("s_mandeh", p.mandeh());
}
}  // namespace

namespace {
// The list print of n patients, with what each row adds of its own.
report::ReportData periodListData(const VisitConditions& c, size_t n, const std::function<const PatientBalanceRow&(size_t)>& at,
                                  const std::function<void(report::ReportData&, size_t)>& extra = {}) {
    // The totals are added up from the very rows being printed, so they agree with the list; an
    // empty list prints zero totals. The extra step runs after the patient's fields are set and
    // can add to them or replace them.
    report::ReportData d;
    setPeriod(d, c);
    std::vector<report::ReportData> items;
    Money bed, bes;
    for (size_t i = 0; i < n; ++i) {
        report::ReportData item;
        setPatient(item, qint64(i + 1), at(i));
        if (extra) extra(item, i);
        bed += at(i).bed;
        bes += at(i).bes;
        items.push_back(std::move(item));
    }
    d.setList("rows", items);
    d.set("jam_bed", bed);
    d.set("jam_bes", bes);
    d.set("jam_mandeh", bed - bes);
    return d;
}
}  // namespace

report::ReportData patientListPrintData(const std::vector<PatientBalanceRow>& list, const VisitConditions& c) {
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // the reference handed on would outlive it.
    return periodListData(c, list.size(), [&](size_t i) -> const PatientBalanceRow& { return list[i]; });
}

report::ReportData broughtForwardPrintData(const std::vector<BroughtForwardRow>& list, const VisitConditions& c) {
    Money total, before;
    // The two grand totals are filled by the second lambda while this call walks the rows, so they
    // can only be written to the report after it returns.
    report::ReportData d = periodListData(
        c, list.size(), [&](size_t i) -> const PatientBalanceRow& { return list[i].period; },
        [&](report::ReportData& item, size_t i) {
            item.set("mandeh_kol", list[i].total);
            item.set("mandeh_ghabl", list[i].before);
            total += list[i].total;
            before += list[i].before;
        });
    d.set("jam_kol", total);
    d.set("jam_ghabl", before);
    return d;
}

}  // namespace clinic::accounts::statements
