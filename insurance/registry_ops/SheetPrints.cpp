/*
 * Prints the listed sheets as simple lists, as amounts placed on the insurer's own sheet, and as
 * totals per doctor. The lists and the doctor totals describe their columns in a FixedLayout and
 * pass it with a DataTable to the shared renderer; columns find their data by field name, so the
 * two must agree. The amounts are written straight into HTML because their places on the paper are
 * fixed. Where lines are needed, they are read once for the whole search and matched to their
 * sheets in memory through linesBySheet.
 */
#include "insurance/registry_ops/SheetPrints.h"
#include "insurance/registry_ops/SheetSummaries.h"

#include <QHash>

namespace clinic::insurance::registryops {

using report::ColumnKind;
using report::FixedLayout;
using report::LayoutColumn;

namespace {

// Caption of the sum carried over from the page before; the lists that print lines under their
// sheets clear it.
const QString kRunning = QStringLiteral("جمع كل از صفحه قبل");

// Text columns carry no total; `width` sets a column's room beside the others, with 1 as the usual
// value.
LayoutColumn text(const char* field, const char* caption, qreal width = 1) {
    return {field, QString::fromUtf8(caption), ColumnKind::Text, false, width};
}
// An amount with its total; pageSum also sums it at each page's foot.
LayoutColumn money(const char* field, const char* caption, bool pageSum = false) {
    return {field, QString::fromUtf8(caption), ColumnKind::Money, true, 1, pageSum};
}

// The doctor comes from the inputs passed in, not from the listed rows, so the label is the same
// whichever doctors' sheets the search found.
QString doctorLabel(const insurance::registry::RegistryInputs& in) {
    return QStringLiteral("  پزشك : ") + in.doctorName + QStringLiteral("   كد نظام پزشكي : ") + in.doctorCode;
}

// Rows of the lines table per sheet code, in line order.
QHash<qint64, QList<int>> linesBySheet(const DataTable& lines) {
    // The hash holds row numbers, not copies, so it fits only the table it was built from, and
    // only while that table's rows stay as they are. Rows are visited from first to last, which
    // keeps each sheet's lines in order.
    QHash<qint64, QList<int>> bySheet;
    for (int l = 0; l < lines.rowCount(); ++l) bySheet[lines.value(l, "code_noskheh").toLongLong()] << l;
    return bySheet;
}

// The sheets, each followed by its lines in columns of their own (the sheet's columns left
// empty on a line's row, so the totals count every sheet once).
DataTable withLines(const DataTable& sheets, const DataTable& lines) {
    const QStringList lineFields = {"code_ertebat", "name_darman", "azad_r", "bimeh_r", "bimar_r", "sharh_darman"};
    DataTable out(sheets.fields() + lineFields);
    // The new table takes over the field names alone, so the money marks of the sheet's columns
    // have to be set again.
    for (int c = 0; c < sheets.fieldCount(); ++c)
        if (sheets.isMoneyField(c)) out.setMoneyField(sheets.fields()[c]);
    for (const char* f : {"azad_r", "bimeh_r", "bimar_r"}) out.setMoneyField(f);
    const QHash<qint64, QList<int>> bySheet = linesBySheet(lines);
    // A sheet of 500 with two lines becomes three rows, and r_noskheh still adds up to 500 instead
    // of 1500. A sheet without lines gives just its own row.
    for (int r = 0; r < sheets.rowCount(); ++r) {
        QVariantList row = sheets.row(r);
        while (row.size() < sheets.fieldCount()) row << QVariant();
        out.addRow(row);
        for (int l : bySheet.value(sheets.value(r, "code_noskheh").toLongLong())) {
            QVariantList lineRow;
            for (int c = 0; c < sheets.fieldCount(); ++c) lineRow << QVariant();
            for (const QString& f : lineFields) lineRow << lines.value(l, f);
            out.addRow(lineRow);
        }
    }
    return out;
}

// The field names must be among those withLines appends, or the column would find no data. money()
// turns the total on for the three amounts; renderSimpleList turns it off again in its own copies.
const QList<LayoutColumn> kLineColumns = {
    text("code_ertebat", "كد خدمت"), text("name_darman", "خدمت", 2), money("azad_r", "آزاد"),
    money("bimeh_r", "سهم بيمه"), money("bimar_r", "سهم بيمار"), text("sharh_darman", "شرح", 2)};

}  // namespace

// The settings common to the lists are made first, and the switch then adds the columns and
// overrides what differs. Each case must fill l.columns, since nothing after the switch does.
report::Rendered renderSimpleList(Database& db, const insurance::claims::SheetFilter& filter, const insurance::registry::RegistryInputs& in,
                                  SimpleList which) {
    DataTable rows = listedSheets(db, filter);
    FixedLayout l;
    l.orientation = QPageLayout::Landscape;
    l.title = QStringLiteral("گزارش نسخ");
    l.headings = {in.centreName};
    l.labels = {{QStringLiteral("بيمه"), in.insurerName}};
    l.runningSumCaption = kRunning;
    // Six leading columns shared by List0 to List4. List5 and Complete build their own.
    const QList<LayoutColumn> patient = {report::rowNumberColumn(), text("name", "نام"), text("famil", "نام خانوادگي", 1.5),
                                         text("radif", "رديف", 0.6), text("sh_bimeh", "شماره بيمه", 1.3),
                                         text("tarikh_noskheh", "تاريخ نسخه")};
    switch (which) {
    case SimpleList::List0:
        l.columns = patient + QList<LayoutColumn>{money("r_noskheh", "مبلغ كل", true), money("r_bimeh", "سهم بيمه", true),
                                                  money("r_bimar", "سهم بيمار", true), text("name_pezeshk", "پزشك", 1.5),
                                                  text("code_pezeshk", "كد پزشك"), text("tarikh", "تاريخ پذيرش"),
                                                  text("shomare_safeh_noskheh", "صفحه", 0.6)};
        break;
    // Differs from List0 in the columns after the doctor's name: the booklet's validity date takes
    // the place of the doctor's code and the reception date.
    case SimpleList::List1:
        l.columns = patient + QList<LayoutColumn>{money("r_noskheh", "مبلغ كل", true), money("r_bimeh", "سهم بيمه", true),
                                                  money("r_bimar", "سهم بيمار", true), text("name_pezeshk", "پزشك", 1.5),
                                                  text("tarikh_etebar_daftar", "اعتبار دفترچه"),
                                                  text("shomare_safeh_noskheh", "صفحه", 0.6)};
        break;
    case SimpleList::List2:
        l.title = QStringLiteral("ليست هزينه ها");
        l.columns = patient + QList<LayoutColumn>{money("r_bimeh", "سهم بيمه", true)};
        break;
    // The two share the doctor's label and the sheet's description; List4 adds a column for
    // corrections and a place for the doctor's stamp and signature.
    case SimpleList::List3:
    case SimpleList::List4:
        l.htmlBefore = QStringLiteral("<p>%1</p>").arg(report::escaped(doctorLabel(in)));
        l.columns = patient + QList<LayoutColumn>{text("sharh", "شرح", 2.5), money("r_bimeh", "سهم بيمه", true)};
        if (which == SimpleList::List4) {
            l.columns << text("", "تعديلات", 1.2);
            l.htmlAfter = QStringLiteral("<br/><p align=\"left\">مهر و امضاء پزشك</p>");
        }
        break;
    case SimpleList::List5:
    case SimpleList::Complete: {
        // Each sheet with its lines under it; the sums count the sheets' amounts only.
        l.runningSumCaption.clear();
        l.title = which == SimpleList::List5 ? QStringLiteral("گزارش خدمات ثبت شده") : l.title;
        // List5 is headed by the doctor and the date range; Complete keeps the insurer's label and
        // the title set above.
        if (which == SimpleList::List5)
            l.labels = {{QStringLiteral("كد پزشك"), in.doctorCode}, {QStringLiteral("پزشك"), in.doctorName},
                        {QStringLiteral("از تاريخ"), in.sheetDateFrom}, {QStringLiteral("تا تاريخ"), in.sheetDateTo}};
        // The shared leading columns are not used here: sheets and lines are mixed in one table,
        // so the row number is left out, and the national code is added.
        l.columns = {text("name", "نام", 1.4), text("famil", "نام خانوادگي", 1.5), text("radif", "رديف", 0.6),
                     text("sh_bimeh", "شماره بيمه", 1.3), text("tarikh_noskheh", "تاريخ نسخه", 1.2),
                     text("code_meli", "كد ملي", 1.2)};
        l.columns << money("r_noskheh", "مبلغ كل") << money("r_bimeh", "سهم بيمه") << money("r_bimar", "سهم بيمار");
        // The complete list is list 1 with the national code and each sheet's lines.
        if (which == SimpleList::Complete) {
            l.columns << text("name_pezeshk", "پزشك", 1.5) << text("tarikh_etebar_daftar", "اعتبار دفترچه", 1.2)
                      << text("shomare_safeh_noskheh", "صفحه", 0.6);
            // Eighteen columns do not fit the landscape page at the common size: the narrowest
            // were broken inside their words, the patient's name letter by letter.
            l.fontPt = 7;
        }
        // The columns are changed in a copy because kLineColumns serves both lists. For Complete
        // the cap brings the service and description from 2 down to 1.5 and leaves the amounts at
        // 1. List5 drops the service code, which makes 14 columns against Complete's 18.
        for (const LayoutColumn& c : kLineColumns) {
            LayoutColumn lc = c;
            lc.total = false;
            // The line's service and description give up some room to the sheet's columns.
            if (which == SimpleList::Complete) lc.width = std::min<qreal>(lc.width, 1.5);
            if (which == SimpleList::List5 && lc.field == QLatin1String("code_ertebat")) continue;
            l.columns << lc;
        }
        if (which == SimpleList::List5)
            l.htmlAfter = QStringLiteral("<br/><table width=\"100%\"><tr><td align=\"center\">امضاء مسئول فني</td>"
                                         "<td align=\"center\">امضاء مدير مركز</td>"
                                         "<td align=\"center\">امضاء كارشناس بيمه</td></tr></table>");
        // The lines are fetched in this case alone, so List0 to List4 do without that query.
        // `rows` is replaced by the widened table because the line columns added above have no
        // field in the sheets' table.
        rows = withLines(rows, listedLines(db, filter));
        break;
    }
    }
    return report::renderLayout(l, rows);
}

report::Rendered renderAmountsOnSheets(Database& db, const insurance::claims::SheetFilter& filter, int set) {
    // The insurer's sheet has its boxes at fixed places; the second set sits lower and further in.
    const int top = set == 2 ? 28 : 18, side = set == 2 ? 14 : 8;
    const DataTable sheets = listedSheets(db, filter);
    const DataTable allLines = listedLines(db, filter);
    // The numbers in this hash point into allLines, so both are kept until the last sheet is
    // written.
    const QHash<qint64, QList<int>> bySheet = linesBySheet(allLines);
    // The margins become 28,14,5,14 for set 2 and 18,8,5,8 for any other value, since the second
    // arg() fills both places marked %2.
    QString html = QStringLiteral("<html><head><meta name=\"page-size\" content=\"A5\"><meta name=\"page-margins\" content=\"%1,%2,5,%2\">"
                                  "<title>مقادير ريالي نسخه</title></head><body>")
                       .arg(top)
                       .arg(side);
    // Each sheet starts a page of its own: first its lines' azad_r amounts, one to a row, then its
    // three totals side by side. A sheet without lines still prints its totals.
    for (int r = 0; r < sheets.rowCount(); ++r) {
        html += QStringLiteral("<table width=\"100%\">");
        for (int l : bySheet.value(sheets.value(r, "code_noskheh").toLongLong()))
            html += QStringLiteral("<tr><td align=\"left\">%1</td></tr>")
                        .arg(report::cellText(allLines.value(l, "azad_r"), ColumnKind::Money));
        html += QStringLiteral("</table><br/><table width=\"100%\"><tr>");
        for (const char* f : {"r_noskheh", "r_bimar", "r_bimeh"})
            html += QStringLiteral("<td align=\"center\">%1</td>").arg(report::cellText(sheets.value(r, f), ColumnKind::Money));
        html += QStringLiteral("</tr></table>");
        // The break is written between sheets and not after the last one, which would otherwise
        // bring out an empty page.
        if (r + 1 < sheets.rowCount()) html += QStringLiteral("<p style=\"page-break-after: always\"></p>");
    }
    html += QStringLiteral("</body></html>");
    return report::renderTemplate(html, {});
}

// Two sheets of one doctor with totals 300 and 500 give one row with tedad 2 and s_r_noskheh 800.
// The LEFT JOIN keeps sheets whose doctor is not in `pezeshkan`, and sheets with a NULL doctor
// code fall together in one row. The name is in the GROUP BY because it is selected beside the
// sums.
DataTable doctorTotals(Database& db, const insurance::claims::SheetFilter& filter) {
    DataTable t = DataTable::fromQuery(db.exec(
        QStringLiteral("SELECT n.code_pezeshk, p.name_pezeshk, COUNT(*) AS tedad, SUM(n.r_noskheh) AS s_r_noskheh,"
                       " SUM(n.r_bimeh) AS s_r_bimeh, SUM(n.r_bimar) AS s_r_bimar FROM noskhehha n"
                       " LEFT JOIN pezeshkan p ON p.code_pezeshk = n.code_pezeshk WHERE ") +
            filter.condition() + QStringLiteral(" GROUP BY n.code_pezeshk, p.name_pezeshk ORDER BY n.code_pezeshk"),
        filter.values()));
    // The sums have names of their own, so they are marked as money here; renderDoctorTotals looks
    // them up by the same names.
    for (const char* f : {"s_r_noskheh", "s_r_bimeh", "s_r_bimar"}) t.setMoneyField(f);
    return t;
}

report::Rendered renderDoctorTotals(Database& db, const insurance::claims::SheetFilter& filter, const insurance::registry::RegistryInputs& in) {
    FixedLayout l;
    l.title = QStringLiteral("سرجمع به تفکیک پزشک");
    l.headings = {in.centreName};
    l.labels = {{QStringLiteral("از تاريخ"), in.sheetDateFrom}, {QStringLiteral("تا تاريخ"), in.sheetDateTo}};
    // The count column is written out by hand because the two helpers make text and money columns
    // only. Its total is on, so the foot shows the number of sheets of all the doctors together.
    l.columns = {report::rowNumberColumn(), text("code_pezeshk", "كد پزشك"), text("name_pezeshk", "نام پزشك", 2),
                 {"tedad", QStringLiteral("تعداد"), ColumnKind::Number, true}, money("s_r_noskheh", "مبلغ كل"),
                 money("s_r_bimeh", "سهم بيمه"), money("s_r_bimar", "سهم بيمار")};
    return report::renderLayout(l, doctorTotals(db, filter));
}

}  // namespace clinic::insurance::registryops
