/*
 * Prints doctors' work per service in three forms that differ in columns, labels and page.
 * runDoctorServices checks the right, reads the last search's filter, has doctorServices build the
 * rows and previews what renderDoctorServices returns. The renderer writes one small table per
 * doctor, followed by an indented table of that doctor's services, and closes with totals over the
 * doctors. columnsOf is the one place that decides which fields each form shows.
 */
#include "reception/summaries/DoctorServicePrints.h"
#include "reception/admission/DeskMenu.h"
#include "reception/summaries/DeskSummaries.h"
#include "reception/summaries/SummaryHeader.h"
#include "core/report/FixedLayout.h"
#include "core/report/ReportHost.h"

namespace clinic::reception::summaries {

namespace {

const QString kWait = QStringLiteral(" كمي صبر نمائيد  ");

// doctor and services are the printed columns of the two tables. summed lists the money fields of
// the doctor line: they are marked as money in the one-row tables and totalled in the closing
// summary, so each of them should also stand in doctor.
struct Columns {
    QStringList doctor, services, summed;
    unsigned header;
};

Columns columnsOf(ServicePrint kind) {
    switch (kind) {
    case ServicePrint::Full:
        return {{"code_pezeshk", "name_pezeshk", "s_azad", "s_bimar", "s_bimeh", "s_takhfif", "s_mabeh", "s_bed", "s_bes"},
                {"name_darman", "tedad", "s_azad", "s_bimar", "s_bimeh", "s_takhfif", "s_mabeh", "s_bed", "s_bes"},
                {"s_azad", "s_bimar", "s_bimeh", "s_takhfif", "s_mabeh", "s_bed", "s_bes"},
                AllFive};
    case ServicePrint::Short:
        return {{"code_pezeshk", "name_pezeshk", "s_azad", "s_bimeh", "s_bed", "s_bes"},
                {"code_darman", "name_darman", "tedad", "s_azad", "s_bimeh", "s_bed", "s_bes"},
                {"s_azad", "s_bimeh", "s_bed", "s_bes"},
                AllFive};
    case ServicePrint::Receipt:
        return {{"name_pezeshk", "code_pezeshk", "s_bes"}, {"name_darman", "tedad"}, {"s_bes"}, Dates};
    }
    // Reached only by a value outside the three enumerators, which then gets empty column lists
    // and no heading flags.
    return {};
}

// Drops the totals that cols() turns on. A total under a single doctor's line would repeat that
// line, and money totals under the services would repeat the doctor's sums just above.
QList<report::LayoutColumn> untotalled(const QStringList& fields) {
    QList<report::LayoutColumn> c = cols(fields);
    for (report::LayoutColumn& x : c) x.total = false;
    return c;
}

}  // namespace

// Orders 11 to 13 fill the gap that deskSummaries() leaves between its orders 10 and 14, as both
// lists go into one menu.
const QList<ServicePrintSpec>& servicePrints() {
    static const QList<ServicePrintSpec> all = {
        {ServicePrint::Full, "N11", QStringLiteral("سرجمع  و آمار كاركرد پزشكان به تفكيك درمان"), 11,
         QStringLiteral(" عدم مجوزر "), QStringLiteral(". جهت گزارش كاركرد پزشكان به تفكيك  درمانها لطفا") + QChar('"') + kWait},
        {ServicePrint::Short, "N13", QStringLiteral("سرجمع و آمار كاركرد پزشكان به تفكيك درمان  خلاصه"), 12,
         QStringLiteral("   عدم مجوز "), QStringLiteral(". جهت گزرش كاركرد پزشكان به تفكيك  درمانها لطفا") + QChar('"') + kWait},
        {ServicePrint::Receipt, "N14", QStringLiteral("سرجمع و آمار كاركرد پزشكان به تفكيك درمان  قبض"), 13,
         QStringLiteral("   عدم مجوز "), QStringLiteral(". جهت گزرش كاركرد پزشكان به تفكيك  درمانها لطفا") + QChar('"') + kWait},
    };
    return all;
}

// The body is assembled here as HTML in htmlBefore, and l.columns stays unset, because doctor
// lines and service lines have different columns and alternate.
report::Rendered renderDoctorServices(const DoctorServices& rows, ServicePrint kind, const reception::search::ReportParams& p,
                                      const QString& centre, const AppState& state) {
    const Columns c = columnsOf(kind);
    report::FixedLayout l;
    l.title = QStringLiteral("گزارش خلاصه خدمات");
    l.headings = {centre};
    l.labels = headerLabels(p, c.header);
    // The narrow form adds only the user's name to the heading; the other two also give the
    // working date and the shift.
    if (kind == ServicePrint::Receipt) {
        l.labels << report::LayoutLabel{QStringLiteral("كاربر"), state.Program_Name_User};
        l.fontPt = 8;
        l.marginMm = 3;
    } else {
        l.labels << report::LayoutLabel{QStringLiteral("تاريخ چاپ"), state.Program_Tarikh}
                 << report::LayoutLabel{QStringLiteral("شيفت"), state.Program_Name_Shift}
                 << report::LayoutLabel{QStringLiteral("كاربر چاپ"), state.Program_Name_User};
    }
    const QList<report::LayoutColumn> doctorColumns = untotalled(c.doctor);
    const QList<report::LayoutColumn> serviceColumns = untotalled(c.services);
    for (int d = 0; d < rows.doctors.rowCount(); ++d) {
        // A one-row table for this doctor. A table made from field names alone has no money marks,
        // so the fields this form prints are marked again before the row goes in.
        DataTable one(rows.doctors.fields());
        for (const QString& f : c.summed) one.setMoneyField(f);
        one.addRow(rows.doctors.row(d));
        l.htmlBefore += report::tableHtml(doctorColumns, one, false);
        l.htmlBefore += QStringLiteral("<div style=\"margin-right: 16px\">") +
                        report::tableHtml(serviceColumns, rows.servicesOf(d), false) + QStringLiteral("</div><br>\n");
    }
    // Totals are taken over the doctor rows only. Those already contain their service rows, so
    // adding both would count each amount twice.
    for (const QString& f : c.summed)
        l.summary << report::LayoutLabel{QStringLiteral("جمع ") + col(f).caption,
                                         report::columnTotal(rows.doctors, f).toDisplayText()};
    report::Rendered r = report::renderLayout(l, rows.doctors);
    // Replaces the page of the finished result, hence after renderLayout.
    if (kind == ServicePrint::Receipt) onReceiptWidth(r);
    return r;
}

bool runDoctorServices(reception::admission::DeskView& v, const ServicePrintSpec& spec) {
    if (!mayView(v.state(), spec.refusal)) return false;
    report::host().message(spec.notice);
    const reception::search::ReportFilter f = lastFilter(v.state());
    // Only the receipt form leaves a trace of its conditions, and it does so before the query.
    if (spec.kind == ServicePrint::Receipt) traceConditions(v.db(), v.state(), spec.name, f.conditions);
    const DoctorServices rows = doctorServices(v.db(), f.conditions);
    report::host().preview(renderDoctorServices(rows, spec.kind, f.params, centreName(v.db()), v.state()));
    return true;
}

}  // namespace clinic::reception::summaries
