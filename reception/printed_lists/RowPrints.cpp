/*
 * Prints what belongs to the current line or its patient. The insurer receipt and the notes page
 * first make sure the line is saved, read it again from the database with its lookup names, and
 * set it out as caption and value lines. The receipt designer hands over the line's receipt data,
 * and the special list puts a patient's details above the rows the window shows. Output goes
 * through the report host, either straight to print, to a preview or to the designer.
 */
#include "reception/printed_lists/RowPrints.h"
#include "core/report/FixedLayout.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/printed_lists/ListBasics.h"
#include "reception/printed_lists/ListColumns.h"
#include "reception/receipt/Receipt.h"
#include "reception/report_templates/DataSets.h"

namespace clinic::reception::printedlists {

using report::LayoutLabel;

namespace {

// The current row, saved: false (after the message) while it is being typed, and false
// when the list has no current row.
bool savedRow(reception::admission::DeskView& view) {
    // Only a line being typed gets a message; having no current row ends the print quietly.
    if (view.editing) {
        report::host().message(SaveFirst);
        return false;
    }
    return view.currentLine.code() != 0;
}

// The current line as the lists read it, with its lookup names.
DataTable currentRow(reception::admission::DeskView& view) {
    Conditions f;
    // The same reader as the window's lists, narrowed to one visit code, so fields carry the same
    // names here as there.
    f.add("m.code_morajeh=?", {view.currentLine.code()});
    return reception::reporttemplates::visitLines(view.db(), f, {});
}

// Reads the first row only and gives empty text when the visit was not found.
QString text(const DataTable& t, const char* field) {
    if (t.rowCount() == 0) return {};
    const int c = t.fieldIndex(field);
    const QVariant v = t.value(0, field);
    // An amount is recognised by its column's money mark or by the value's own type, so it prints
    // as money when either one is present. The index test keeps an absent column from being asked
    // for its mark.
    const bool money = (c >= 0 && t.isMoneyField(c)) || v.metaType() == QMetaType::fromType<Money>();
    return report::cellText(v, money ? report::ColumnKind::Money : report::ColumnKind::Text);
}

// A page of "caption : value" lines under the headings.
report::FixedLayout linesPage(reception::admission::DeskView& view, const QString& title, const QList<LayoutLabel>& lines) {
    report::FixedLayout f;
    f.title = title;
    f.headings = {centre(view)};
    // The page has no columns to add up; all its content sits in the summary lines.
    f.totalsLine = false;
    f.summary = lines;
    return f;
}

}  // namespace

void insurerReceipt(reception::admission::DeskView& view) {
    // Without the right nothing happens and no message appears.
    if (!view.state().right("ab_print_tekrari_ghabz")) return;
    if (!savedRow(view)) return;
    const DataTable r = currentRow(view);
    report::FixedLayout f = linesPage(view, QStringLiteral("قبض بيمه"),
                                      {{"كد", text(r, "code_morajeh")}, {"نوبت", text(r, "code_nobat")},
                                       {"تاريخ", text(r, "tarikh")}, {"بيمار", text(r, "name_bimar")},
                                       {"بيمار سرپايي", text(r, "bimar_sarpaei")}, {"بيمه", text(r, "name_bimeh")},
                                       {"بخش", text(r, "name_bakhsh")}, {"درمان", text(r, "name_darman")},
                                       {"تعداد", text(r, "tedad_darman")}, {"پزشك", text(r, "name_pezeshk")},
                                       {"دستيار", text(r, "name_dastyar")}, {"سهم بيمه", text(r, "r_bimeh")},
                                       {"كاربر", view.state().Program_Name_User}});
    // A second heading, below the centre's title.
    f.headings << view.ctx.settings.sText("onvan_balay_ghabz");
    f.pageFooter = false;
    // An empty table, since the values are already in the summary lines.
    report::Rendered page = report::renderLayout(f, DataTable());
    // Set on the rendered page, after layout. ExactMatch keeps the 80 by 120 mm slip from being
    // taken for a nearby standard paper size.
    page.page.size = QPageSize(QSizeF(80, 120), QPageSize::Millimeter, {}, QPageSize::ExactMatch);
    report::host().print(page);
}

void visitNotes(reception::admission::DeskView& view) {
    if (!savedRow(view)) return;
    const DataTable r = currentRow(view);
    report::FixedLayout f = linesPage(view, QStringLiteral("توضیحات"),
                                      {{"كد", text(r, "code_morajeh")}, {"تاريخ", text(r, "tarikh")},
                                       {"كد بيمار", text(r, "code_bimar")}, {"نام بيمار", text(r, "name_bimar")},
                                       {"پزشك", text(r, "name_pezeshk")}, {"توضيحات", text(r, "tozihat")}});
    f.pageSize = QPageSize::A5;
    // The setting goes into HTML, so it is escaped; a "<" in it prints as a character and cannot
    // break the markup.
    f.htmlAfter = QStringLiteral("<p>%1</p>").arg(report::escaped(view.ctx.settings.sText("onvan_footer_name")));
    report::host().preview(report::renderLayout(f, DataTable()));
}

void designReceipt(reception::admission::DeskView& view) {
    // Checked here and not through savedRow, because the designer may also open without a current
    // row.
    if (view.editing) {
        report::host().message(SaveFirst);
        return;
    }
    const qint64 code = view.currentLine.code();
    // With code 0 the designer gets empty data, so the template can be edited even when the list
    // is empty.
    report::designReport(reception::receipt::FullTemplate, code ? reception::receipt::receiptData(view.ctx, code) : report::ReportData{});
}

void patientSpecialList(reception::admission::DeskView& view) {
    const qint64 patient = view.currentLine.integer("code_bimar");
    // Called ahead of both reads below, so that whatever it writes for the patient is already
    // there when the details and the listed rows are fetched.
    if (patient) reception::balance::Update_Bedehi_Bimar_Gozaresh(view.db(), patient);
    // Without a patient the query is skipped and an empty row stands in; the list itself is still
    // previewed.
    const Row b = patient ? view.db().first(QStringLiteral("SELECT * FROM bimaran WHERE code_bimar=?"), {patient}) : Row();
    auto field = [&b](const char* c) { return b[c].toString(); };
    report::FixedLayout f;
    f.title = QStringLiteral("لیست خاص 14");
    f.headings = {centre(view)};
    // The trim removes the joining space when either part of the name is empty.
    f.labels = {{"كد بيمار", field("code_bimar")},
                {"نام", (field("name") + QStringLiteral(" ") + field("famil")).trimmed()},
                {"سن", field("sen")}, {"تلفن", field("tel")}, {"تلفن 2", field("Tel2")}, {"موبايل", field("Mobil")},
                {"بيماري خاص", field("bimari_khas")}};
    f.columns = {column("tarikh"), column("name_darman"), column("name_dastyar"), column("r_bes", true)};
    // The rows follow the window's present filter and order, while the labels come from the
    // current line's patient.
    report::host().preview(report::renderLayout(f, windowRows(view)));
}

}  // namespace clinic::reception::printedlists
