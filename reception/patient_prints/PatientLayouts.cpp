/*
 * Turns patient lines that were already read into descriptions of printed pages, without touching
 * the database. The statement, receipts and invoice list columns by field name, and those names
 * must match the table rendered with them. The second receipt starts from the first and replaces
 * its columns, so a change to the first one's labels or closing lines reaches both. The two-copy
 * receipt works differently: it has no columns and writes its values straight into HTML, so it is
 * rendered with an empty table.
 */
#include "reception/patient_prints/PatientLayouts.h"

namespace clinic::reception::patientprints {

using report::ColumnKind;
using report::FixedLayout;
using report::LayoutColumn;
using report::LayoutLabel;

namespace {

FixedLayout headed(const Centre& c) {
    FixedLayout l;
    l.headings = {c.onvan};
    return l;
}

// Shared by the statement and both receipts; the invoice names the patient without the code.
QList<LayoutLabel> patientLabels(qint64 patient, const PatientLines& p) {
    return {{QStringLiteral("نام بيمار"), p.name}, {QStringLiteral("كد بيمار"), QString::number(patient)}};
}

// An address of blanks alone leaves out the whole paragraph. Otherwise it is escaped, so a & or <
// in it prints as written and does not break the HTML.
QString addressHtml(const Centre& c) {
    if (c.address.trimmed().isEmpty()) return {};
    return QStringLiteral("<p>%1</p>\n").arg(report::escaped(c.address));
}

// Amounts are summed unless the caller says otherwise, and no caller here does, so a new money
// column joins the totals by default.
LayoutColumn money(const char* field, const QString& caption, bool total = true) {
    return {QString::fromLatin1(field), caption, ColumnKind::Money, total};
}

}  // namespace

Centre centreOf(const reception::admission::DeskSettings& s) { return {s.sText("onvan"), s.sText("address")}; }

FixedLayout statementLayout(const Centre& c, qint64 patient, const PatientLines& p) {
    FixedLayout l = headed(c);
    l.title = QStringLiteral("گزارش درمانهاي بيمار");
    l.orientation = QPageLayout::Landscape;
    l.labels = patientLabels(patient, p);
    l.columns = {report::rowNumberColumn(),
                 {"tarikh", QStringLiteral("تاريخ")},
                 {"name_darman", QStringLiteral("درمان"), ColumnKind::Text, false, 2},
                 {"tedad_darman", QStringLiteral("تعداد"), ColumnKind::Number, false, 0.5},
                 {"name_pezeshk", QStringLiteral("پزشك"), ColumnKind::Text, false, 1.5},
                 {"name_bimeh", QStringLiteral("بيمه")},
                 money("r_azad", QStringLiteral("هزينه")),
                 money("r_bimar", QStringLiteral("سهم بيمار")),
                 money("r_bimeh", QStringLiteral("سهم بيمه")),
                 money("r_mabeh", QStringLiteral("مابه التفاوت")),
                 money("r_takhfif", QStringLiteral("تخفيف")),
                 money("r_bed", QStringLiteral("قابل پرداخت")),
                 money("r_bes", QStringLiteral("پرداختي"))};
    // This is the balance over all the patient's lines, not a result of the columns above. A date
    // range with 500 payable and 300 paid can still close with a debt of 900.
    l.summary = {{QStringLiteral("مانده بدهي"), p.balance.toDisplayText()}};
    l.htmlAfter = addressHtml(c);
    return l;
}

FixedLayout receiptLayout(const Centre& c, qint64 patient, const PatientLines& p, const QString& date,
                          const QString& userName) {
    FixedLayout l = headed(c);
    l.labels = patientLabels(patient, p);
    // The insurance number comes from the first line alone and stands for the whole receipt, even
    // if later lines carry another one. Without lines the label stays, with an empty value.
    l.labels << LayoutLabel{QStringLiteral("تاريخ"), date}
             << LayoutLabel{QStringLiteral("شماره بيمه"),
                            p.lines.rowCount() > 0 ? p.lines.value(0, "sh_bimeh").toString() : QString()};
    l.columns = {{"code_morajeh", QStringLiteral("شماره"), ColumnKind::Number, false, 0.7},
                 {"name_darman", QStringLiteral("درمان"), ColumnKind::Text, false, 2.5},
                 {"tedad_darman", QStringLiteral("تعداد"), ColumnKind::Number, false, 0.5},
                 money("r_bes", QStringLiteral("پرداختي"))};
    l.summary = {{QStringLiteral("پذيرش"), userName}};
    l.htmlAfter = addressHtml(c);
    return l;
}

// Labels, the receptionist's name and the address come from receiptLayout; the column list is
// replaced as a whole, so columns added there do not appear here.
FixedLayout shareReceiptLayout(const Centre& c, qint64 patient, const PatientLines& p, const QString& date,
                               const QString& userName, bool showDebt) {
    FixedLayout l = receiptLayout(c, patient, p, date, userName);
    l.columns = {{"name_darman", QStringLiteral("نام درمان"), ColumnKind::Text, false, 2.5},
                 {"tedad_darman", QStringLiteral("تعداد"), ColumnKind::Number, false, 0.5},
                 money("r_bed", QStringLiteral("قابل پرداخت")),
                 money("r_bimar", QStringLiteral("سهم بيمار")),
                 money("r_bimeh", QStringLiteral("سهم بيمه")),
                 money("r_bes", QStringLiteral("پرداختي")),
                 {"code_morajeh", QStringLiteral("شماره قبض"), ColumnKind::Number, false, 0.7}};
    // Prepended so that the debt stands above the receptionist's name already in the summary.
    if (showDebt) l.summary.prepend({QStringLiteral("مبلغ بدهي بيمار"), p.balance.toDisplayText()});
    return l;
}

// Makes one row per visit line, in the same order and without merging equal services. The field
// names must stay those used by invoiceLayout.
DataTable invoiceRows(const DataTable& lines) {
    DataTable t({QStringLiteral("sharh_khedmat"), QStringLiteral("r_bed")});
    // The new table does not take over the money marking of the source table, so the amount is
    // marked again.
    t.setMoneyField(QStringLiteral("r_bed"));
    for (int r = 0; r < lines.rowCount(); ++r) {
        const QString name = lines.value(r, "name_darman").toString().trimmed();
        const QString note = lines.value(r, "sharh_darman").toString().trimmed();
        // A note of blanks counts as none. The name "Filling" with the note "upper left" becomes
        // "Filling - upper left", and with an empty note it stays "Filling" with no trailing dash.
        t.addRow({note.isEmpty() ? name : name + QStringLiteral(" - ") + note, lines.value(r, "r_bed")});
    }
    return t;
}

// Only the name is taken from `p`. The rows must come from invoiceRows, because its joined text
// field is what the description column shows.
FixedLayout invoiceLayout(const Centre& c, const PatientLines& p, QPageSize::PageSizeId paper) {
    FixedLayout l = headed(c);
    l.title = QStringLiteral("بدينوسيله گواهي مي شود درمانهاي ذيل جهت بيمار فوق انجام شده است");
    l.labels = {{QStringLiteral("نام و نام خانوادگي بيمار"), p.name}};
    l.columns = {report::rowNumberColumn(QStringLiteral("رد")),
                 {"sharh_khedmat", QStringLiteral("شرح  درمان و خدمات"), ColumnKind::Text, false, 4},
                 money("r_bed", QStringLiteral("قابل پرداخت"))};
    l.totalsCaption = QStringLiteral("سر جمع دريافتي");
    l.pageSize = paper;
    return l;
}

// Values come from the first row of `line`; an empty table gives the full form with its captions
// and blank values.
FixedLayout twoCopyReceiptLayout(const Centre& c, const DataTable& line, bool showRemaining) {
    auto text = [&](const char* field) { return lineText(line, field); };
    auto amount = [&](const char* field) { return lineText(line, field, ColumnKind::Money); };
    const QList<LayoutLabel> fields = {
        {QStringLiteral("بيمه"), text("name_bimeh")},
        {QStringLiteral("بخش"), text("name_bakhsh")},
        {QStringLiteral("درمان"), text("name_darman")},
        {QStringLiteral("شرح درمان"), text("sharh_darman")},
        {QStringLiteral("كد پذيرش"), text("code_morajeh")},
        {QStringLiteral("پرداختي"), amount("r_bes")},
        {QStringLiteral("بيمار"), text("name_bimar")},
        {QStringLiteral("كد بيمار"), text("code_bimar")},
        {QStringLiteral("تاريخ"), text("tarikh")},
        {QStringLiteral("پزشك"), text("name_pezeshk")},
        {QStringLiteral("كارشناس"), text("name_dastyar")},
        {QStringLiteral("سن"), text("sen")},
    };
    // One copy is built as a string and placed twice, so both halves of the sheet hold the same
    // values. Its title spans four cells, and each row below must fill four.
    QString copy = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\">\n"
                                  "<tr><td colspan=\"4\" align=\"center\"><b>%1</b></td></tr>\n")
                       .arg(report::escaped(c.onvan));
    // Two fields a row, each a caption and a value, so the twelve fields make six rows of four
    // cells. The second test on `j` keeps an odd number of fields from reading past the end.
    for (int i = 0; i < fields.size(); i += 2) {
        copy += QStringLiteral("<tr>");
        // Both values go into one arg call, which replaces the places in a single pass. With
        // chained calls, a caption containing "%2" would be filled with the value.
        for (int j = i; j < i + 2 && j < fields.size(); ++j)
            copy += QStringLiteral("<td><b>%1</b></td><td>%2</td>")
                        .arg(report::escaped(fields[j].caption), report::escaped(fields[j].value));
        copy += QStringLiteral("</tr>\n");
    }
    // The value cell beside this caption is empty on every receipt.
    copy += QStringLiteral("<tr><td><b>%1</b></td><td></td>").arg(report::escaped(QStringLiteral("تاريخ جواب")));
    // Without the remaining amount two empty cells take its place, which keeps the row at four
    // cells.
    if (showRemaining)
        copy += QStringLiteral("<td><b>%1</b></td><td>%2</td>")
                    .arg(report::escaped(QStringLiteral("باقيمانده")), report::escaped(amount("r_mabeh")));
    else
        copy += QStringLiteral("<td></td><td></td>");
    copy += QStringLiteral("</tr>\n</table>\n");

    FixedLayout l;
    // The sheet is cut in two: one copy for the patient, one for the file.
    l.htmlBefore = copy + QStringLiteral("<p>&nbsp;</p><hr/><p>&nbsp;</p>\n") + copy;
    // The layout has no columns, so a totals line would have nothing to add up.
    l.totalsLine = false;
    l.pageFooter = false;
    return l;
}

}  // namespace clinic::reception::patientprints
