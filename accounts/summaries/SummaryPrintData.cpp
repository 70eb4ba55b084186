/*
 * Turns a finished work summary and its heading into the named values the printed page reads.
 * headingFor settles the date label and whether user and shift appear; summaryPrintData then
 * copies that heading and the figures into one ReportData. The page has fixed department and
 * service slots, so unused ones get filler, while the ledger headings go over as a list of any
 * length with two totals added up on the way.
 */
#include "accounts/summaries/SummaryPrintData.h"

#include <vector>

namespace clinic::accounts::summaries {

namespace {
// Bound figures print grouped; an empty sum prints blank.
QString shown(const Sum& s) { return s ? s->toDisplayText() : QString(); }

// Fills one pair of fields: "naghd" sets tedad_naghd and s_naghd. A kind with no payments still
// prints its count, but its amount is blank, because the sum was never given a value.
void setKind(report::ReportData& d, const QString& name, const PaymentKind& k) {
    d.set("tedad_" + name, k.count);
    d.set("s_" + name, shown(k.amount));
}
}  // namespace

PageHeading headingFor(const Scope& scope, const QString& onvan, const QString& userName, const QString& shiftName) {
    PageHeading h;
    h.onvan = onvan;
    h.dateLabel = scope.kind == ScopeKind::DateRange ? scope.from + " - - " + scope.to : scope.from;
    h.showUser = scope.kind == ScopeKind::UserShiftDate;
    // Names passed in for another scope are dropped here, so they cannot reach the page.
    if (h.showUser) {
        h.userName = userName;
        h.shiftName = shiftName;
    }
    return h;
}

report::ReportData summaryPrintData(const WorkSummary& w, const PageHeading& h) {
    report::ReportData d;
    d.set("onvan", h.onvan);
    d.set("QRL_Tarikh_Emroz", h.dateLabel);
    d.setFlag("show_user", h.showUser);
    d.set("QRDBT_name_user", h.userName);
    d.set("QRDBT_name_shift", h.shiftName);

    const VisitSums& v = w.visits;
    const std::pair<const char*, const Sum*> visitFields[] = {
        {"s_r_azad", &v.azad}, {"s_r_bimar", &v.bimar}, {"s_r_bimeh", &v.bimeh}, {"s_r_mabeh", &v.mabeh},
        {"s_r_takhfif", &v.takhfif}, {"s_r_bed", &v.bed}, {"s_r_bes", &v.bes}, {"s_r_mokammel", &v.mokammel},
        {"s_r_yaraneh", &v.yaraneh}};
    for (const auto& [name, sum] : visitFields) d.set(name, shown(*sum));
    // Blank only when both sides are empty; with one side present the other counts as zero, so a
    // bed of 500 and no bes prints 500.
    d.set("s_r_mandeh", shown(v.mandeh()));
    d.set("s_r_vosol_bedehi", shown(w.collectedDebt));
    d.set("s_r_Bargasht_Be_Bimar", shown(w.refundsToPatients));
    d.set("s_bed_mali", shown(w.financePaid));
    d.set("s_bes_mali", shown(w.expensesPayable));

    setKind(d, "naghd", w.cash);
    setKind(d, "cheque", w.cheque);
    setKind(d, "variz", w.card);
    setKind(d, "havaleh", w.refundKind);
    setKind(d, "pardakht", w.allKinds);

    // The computed balances print as plain digits, a minus sign when negative.
    d.set("QRL_Mandeh_Koli", w.balance().toPlainText());
    d.set("QRL_Mandeh_Ghabel_Variz", w.toDeposit().toPlainText());
    d.set("QRL_Sood_Zian", w.profit().toPlainText());

    for (int i = 0; i < DepartmentSlots; ++i) {
        // The slot number comes first, then the column: the first department fills QRL_B11 (name),
        // QRL_B12 (count) and QRL_B13 (paid). With three departments, slots 4 to 9 get dashes and
        // zeros.
        const QString slot = "QRL_B" + QString::number(i + 1);
        const bool has = i < int(w.departments.size());
        d.set(slot + "1", has ? w.departments[i].name : QStringLiteral("--------------------"));
        d.set(slot + "2", has ? QString::number(w.departments[i].tedad) : QStringLiteral("0"));
        d.set(slot + "3", has ? w.departments[i].bes.toDisplayText() : QStringLiteral("0"));
    }
    for (int i = 0; i < ServiceSlots; ++i) {
        // Stays empty past the last service, so the slot prints blank.
        QString line;
        if (i < int(w.services.size())) {
            const ServiceLine& s = w.services[i];
            line = s.name + "   " + QString::number(s.rows) + "   " + s.paid.toDisplayText();
        }
        d.set("QRL_S" + QString::number(i + 1), line);
    }

    d.set("QRL_Teda_Payamak", w.smsSent);
    // buildWorkSummary returns before filling this and the three appointment counts when the scope
    // is a date range.
    d.set("QRL_Teda_Payamak_Diroz", w.smsSentYesterday);
    d.set("QRL_Tedad_Vaght_Farda", w.bookedTomorrow);
    d.set("QRL_Tedad_Vaght_Pas_Farda", w.bookedDayAfter);
    d.set("QRL_Tedad_Vaght_3_Roz_Bad", w.bookedThirdDay);

    std::vector<report::ReportData> lines;
    Money bed, bes;
    for (const HeadingLine& l : w.headings) {
        report::ReportData r;
        // Numbered before the row is added, so the first row gets 1.
        r.set("radif", qint64(lines.size() + 1));
        r.set("code_babat", l.code);
        r.set("name_babat", l.name);
        r.set("s_bed", l.bed);
        r.set("s_bes", l.bes);
        bed += l.bed;
        bes += l.bes;
        lines.push_back(std::move(r));
    }
    d.setList("babat", lines);
    // Totals of the listed headings only; ledger rows kept out of the split are not in them, so
    // they need not match s_bed_mali and s_bes_mali.
    d.set("jame_bed", bed);
    d.set("jame_bes", bes);
    return d;
}

}  // namespace clinic::accounts::summaries
