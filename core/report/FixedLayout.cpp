/*
 * Turns a layout declaration and a table of rows into a Rendered report: one HTML string plus page
 * setup, foot text and page-sum data. renderLayout drives it, writing the title band, calling
 * tableHtml for the list, then adding the summary lines. tableHtml leaves named anchors in the
 * heading cells, and pageSumsOf collects the amounts separately, in the same column order, so that
 * sums can later be matched to columns. Amounts are added as Money, and column texts go through
 * escaped(); only htmlBefore and htmlAfter enter the page as they are.
 */
#include "core/report/FixedLayout.h"
#include "core/date/FaDate.h"
#include "core/report/ReportData.h"

#include <QDateTime>
#include <QRegularExpression>

namespace clinic::report {

// Half the default relative width, since the column holds only a line number; the field stays
// empty because tableHtml counts the rows itself.
LayoutColumn rowNumberColumn(const QString& caption) {
    LayoutColumn c;
    c.caption = caption;
    c.kind = ColumnKind::RowNumber;
    c.width = 0.5;
    return c;
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Gives plain text, not HTML: the caller still has to escape it. Null and invalid values print as
// an empty cell, not as 0.
QString cellText(const QVariant& value, ColumnKind kind) {
    if (value.isNull() || !value.isValid()) return {};
    switch (kind) {
    case ColumnKind::Money: return Money::fromVariant(value).toDisplayText();
    case ColumnKind::Number: {
        // A value that does not convert to a whole number is shown as its ordinary display text,
        // so a stray word in a Number column stays visible.
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        return ok ? QString::number(n) : displayText(value);
    }
    default: return displayText(value);
    }
}

namespace {

// A row's amount in a column; an empty value or a missing column adds 0.
Money amountAt(const QVariantList& row, int c) {
    // The bounds check covers both an unknown field, whose index is -1, and a row with fewer
    // values than the table has fields.
    return c >= 0 && c < row.size() && !row[c].isNull() ? Money::fromVariant(row[c]) : Money();
}

// The column the caption of a sums line stands in: the widest of those not summed.
template <class Summed>
int captionColumn(const QList<LayoutColumn>& columns, Summed summed) {
    // Stays -1 when every column is summed, and then no caption is placed. The comparison is
    // strict, so the first of equally wide columns wins: unsummed widths 0.5, 1, 1 give index 1.
    int at = -1;
    for (int i = 0; i < columns.size(); ++i)
        if (!summed(columns[i]) && (at < 0 || columns[i].width > columns[at].width)) at = i;
    return at;
}

// Collects one list of amounts per table row, with one entry per pageSum column in layout order.
// The rows are kept apart, not added up, because which rows share a page is known only once the
// pages are laid out.
PageSums pageSumsOf(const FixedLayout& l, const DataTable& rows) {
    PageSums sums;
    QList<int> index;
    for (const LayoutColumn& c : l.columns)
        if (c.pageSum) {
            // An unknown field keeps its place with index -1 and adds zeros, so later columns do
            // not slide under the wrong anchor.
            index << rows.fieldIndex(c.field);
            sums.whole << (c.kind == ColumnKind::Number);
        }
    // Without a marked column the result stays empty, with no rows or captions.
    if (index.isEmpty()) return sums;
    for (const QVariantList& r : rows.rows()) {
        QList<Money> amounts;
        for (int c : index) amounts << amountAt(r, c);
        sums.rows << amounts;
    }
    sums.pageCaption = l.pageSumCaption;
    sums.runningCaption = l.runningSumCaption;
    sums.fontPt = l.fontPt;
    return sums;
}

}  // namespace

Money columnTotal(const DataTable& rows, const QString& field) {
    const int c = rows.fieldIndex(field);
    Money sum;
    // An unknown field totals zero instead of failing.
    if (c < 0) return sum;
    for (const QVariantList& r : rows.rows()) sum += amountAt(r, c);
    return sum;
}

// Builds the table in one pass: heading, one line per row, then the optional totals line. Field
// positions are looked up once before the rows, and a field the table lacks leaves its cells
// empty.
QString tableHtml(const QList<LayoutColumn>& columns, const DataTable& rows, bool totalsLine,
                  const QString& totalsCaption) {
    qreal weights = 0;
    for (const LayoutColumn& c : columns) weights += c.width;
    // The heading row is the table's head: every printed page repeats it.
    QString h = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"1\">\n<thead><tr>");
    // The page sums at each page's foot find their columns by anchors in the header cells.
    bool anyPageSum = false;
    for (const LayoutColumn& c : columns) anyPageSum = anyPageSum || c.pageSum;
    // With no page sums this is -1, which matches no column, so no caption anchor is written.
    const int pageSumCaptionAt = anyPageSum ? captionColumn(columns, [](const LayoutColumn& c) { return c.pageSum; }) : -1;
    // Counts only the pageSum columns. If the second and fourth columns are marked they get
    // anchors 0 and 1, the same positions their amounts have in each row of PageSums; changing the
    // order here means changing it in pageSumsOf too.
    int summed = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const LayoutColumn& c = columns[i];
        QString caption = escaped(c.caption);
        if (c.pageSum) caption = QStringLiteral("<a name=\"%1\">%2</a>").arg(pageSumAnchor(summed++), caption);
        else if (i == pageSumCaptionAt) caption = QStringLiteral("<a name=\"%1\">%2</a>").arg(pageSumCaptionAnchor(), caption);
        // A one-word heading never breaks inside the word: its column takes the room it needs.
        const bool oneWord = !c.caption.trimmed().contains(QRegularExpression(QStringLiteral("\\s")));
        // Relative widths become whole percentages: widths 0.5, 1 and 1 add up to 2.5 and give
        // 20%, 40% and 40%. Rounding can leave the sum slightly off 100, as three equal columns
        // give 33% each.
        h += QStringLiteral("<th width=\"%1%\"%2>%3</th>")
                 .arg(qRound(100 * c.width / weights))
                 .arg(oneWord ? QStringLiteral(" style=\"white-space: nowrap\"") : QString())
                 .arg(caption);
    }
    h += QStringLiteral("</tr></thead>\n");
    QList<int> index;
    for (const LayoutColumn& c : columns) index << rows.fieldIndex(c.field);
    for (int r = 0; r < rows.rowCount(); ++r) {
        h += QStringLiteral("<tr>");
        for (int i = 0; i < columns.size(); ++i) {
            const LayoutColumn& c = columns[i];
            QString text;
            // Row numbers come from the loop, not the data. A Text column over a money field is
            // promoted to Money, so amounts get money formatting even when the layout does not ask
            // for it; an explicit kind is kept.
            if (c.kind == ColumnKind::RowNumber) text = QString::number(r + 1);
            else if (index[i] >= 0) text = cellText(rows.row(r).value(index[i]), rows.isMoneyField(index[i]) && c.kind == ColumnKind::Text ? ColumnKind::Money : c.kind);
            h += QStringLiteral("<td>%1</td>").arg(escaped(text));
        }
        h += QStringLiteral("</tr>\n");
    }
    bool anyTotal = false;
    for (const LayoutColumn& c : columns) anyTotal = anyTotal || c.total;
    // The line appears only if it is wanted and at least one column is marked total; otherwise it
    // would hold nothing but a caption.
    if (totalsLine && anyTotal) {
        h += QStringLiteral("<tr>");
        // The caption stands in the widest column without a total, where it has room.
        const int captionAt = captionColumn(columns, [](const LayoutColumn& c) { return c.total; });
        for (int i = 0; i < columns.size(); ++i) {
            const LayoutColumn& c = columns[i];
            QString text;
            // Number totals are summed as Money too, then brought back to whole units so that they
            // print like the cells above them.
            if (c.total) text = c.kind == ColumnKind::Number ? QString::number(columnTotal(rows, c.field).units() / Money::Scale)
                                                            : columnTotal(rows, c.field).toDisplayText();
            else if (i == captionAt) text = totalsCaption;
            h += QStringLiteral("<td><b>%1</b></td>").arg(escaped(text));
        }
        h += QStringLiteral("</tr>\n");
    }
    return h + QStringLiteral("</table>\n");
}

QString printedAt() { return TFaDate(QDateTime::currentDateTime()).ToString(); }

// Puts the page together in printed order: headings, title, labels, htmlBefore, table, summary,
// htmlAfter. The same rows feed the table and the page sums, so both must come from one unchanged
// DataTable.
Rendered renderLayout(const FixedLayout& l, const DataTable& rows) {
    QString h = QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"utf-8\"><title>%1</title>"
                               "<style>body { font-size: %2pt; } th { background: #e8e8e8; }</style></head><body>\n")
                    .arg(escaped(l.title))
                    .arg(l.fontPt);
    for (const QString& line : l.headings)
        if (!line.trimmed().isEmpty()) h += QStringLiteral("<p align=\"center\"><b>%1</b></p>\n").arg(escaped(line));
    if (!l.title.isEmpty()) h += QStringLiteral("<p align=\"center\"><b>%1</b></p>\n").arg(escaped(l.title));
    // Labels with a blank value are dropped before joining, so no separator is left hanging; with
    // none left the whole paragraph is omitted.
    QStringList labels;
    for (const LayoutLabel& x : l.labels)
        if (!x.value.trimmed().isEmpty()) labels << escaped(x.caption.trimmed()) + QStringLiteral(" : ") + escaped(x.value);
    if (!labels.isEmpty()) h += QStringLiteral("<p>%1</p>\n").arg(labels.join(QStringLiteral(" &nbsp;&nbsp; ")));
    h += l.htmlBefore;
    if (!l.columns.isEmpty()) h += tableHtml(l.columns, rows, l.totalsLine, l.totalsCaption);
    // Unlike the labels, summary lines are printed even when their value is empty.
    for (const LayoutLabel& x : l.summary)
        h += QStringLiteral("<p><b>%1</b> : %2</p>\n").arg(escaped(x.caption.trimmed()), escaped(x.value));
    h += l.htmlAfter;
    h += QStringLiteral("</body></html>\n");

    Rendered r;
    r.ok = true;
    r.html = h;
    r.title = l.title;
    r.page.size = QPageSize(l.pageSize);
    r.page.orientation = l.orientation;
    r.page.marginsMm = QMarginsF(l.marginMm, l.marginMm, l.marginMm, l.marginMm);
    r.pageSums = pageSumsOf(l, rows);
    // %1 and %2 stay in the text as places for the page number and page count, which are not known
    // yet. The date is therefore appended by concatenation, since arg() would fill %1 with it. The
    // time is that of rendering, not of each later print.
    if (l.pageFooter) r.pageFooter = QStringLiteral("صفحه %1 از %2    ") + QStringLiteral("تاريخ چاپ : ") + printedAt();
    return r;
}

}  // namespace clinic::report
