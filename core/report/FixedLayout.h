#pragma once
// A printed list whose layout is fixed in the program (not offered for design): a title
// band, the filter labels that are set, one line per row with its columns, a totals line and
// extra summary lines, and at each page's foot the page number and the printing date and
// time. One declaration serves the many desk lists and summaries; a layout that needs more
// (a share block, a second table) adds its own HTML before or after the table.
//
//   FixedLayout l;
//   l.title = "گزارش پذيرش  و ليست  كاركرد ";
//   l.orientation = QPageLayout::Landscape;
//   l.labels = {{"با شرايط جستجو تاريخ ", from}, {"تا", to}};
//   l.columns = {rowNumberColumn(), {"tarikh", "تاريخ"}, {"r_bes", "پرداختي", ColumnKind::Money, true}};
//   host().preview(renderLayout(l, table));
//
// A list whose pages carry their own sums marks those columns pageSum; each page's foot then
// shows the sums of the rows on that page, and with runningSumCaption set a second row with
// the sums of every row printed so far (this page's included).
#include "core/export/DataTable.h"
#include "core/money/Money.h"
#include "core/report/ReportRenderer.h"

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

namespace clinic::report {

enum class ColumnKind {
    Text,       // as stored
    Money,      // through Money's display text; totals exact to the fourth decimal
    Number,     // whole numbers, totals as integers
    RowNumber,  // the line's number from 1 (field unused)
};

struct LayoutColumn {
    QString field;                  // the row's field, case-insensitive
    QString caption;
    ColumnKind kind = ColumnKind::Text;
    bool total = false;             // summed on the totals line (Money and Number)
    qreal width = 1;                // relative width
    bool pageSum = false;           // summed at each page's foot (Money and Number)
};

LayoutColumn rowNumberColumn(const QString& caption = QStringLiteral("رديف"));

// "caption : value" in the title band; left out when the value is empty.
struct LayoutLabel {
    QString caption;
    QString value;
};

struct FixedLayout {
    QString title;                       // the bold title line; the preview's and PDF's title
    QStringList headings;                // lines above the title (the centre's name, ...); empty ones skipped
    QList<LayoutLabel> labels;           // the filter labels, on one line
    QList<LayoutColumn> columns;
    bool totalsLine = true;              // a last line with the totals of the columns marked total
    QString totalsCaption = QStringLiteral("جمع");
    QList<LayoutLabel> summary;          // lines under the table ("بدهي " : amount)
    QString htmlBefore, htmlAfter;       // ready HTML around the table (escape values with escaped())
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    qreal marginMm = 8;
    qreal fontPt = 9;
    bool pageFooter = true;              // page n of m, printing date and time
    QString pageSumCaption = QStringLiteral("جمع صفحه");
    QString runningSumCaption;           // empty: the page sums alone
};

// The page as HTML and page setup; Rendered::ok is always true.
Rendered renderLayout(const FixedLayout& layout, const DataTable& rows);

// The parts, for layouts that compose several tables.
QString escaped(const QString& text);
QString tableHtml(const QList<LayoutColumn>& columns, const DataTable& rows, bool totalsLine,
                  const QString& totalsCaption = QStringLiteral("جمع"));
// The exact total of a column (money to the fourth decimal); rows whose value is empty add 0.
Money columnTotal(const DataTable& rows, const QString& field);
// The text a layout prints for one value of a column kind.
QString cellText(const QVariant& value, ColumnKind kind);
// Solar Hijri "yyyy/mm/dd HH:mm" of now: the printing time of a page foot.
QString printedAt();

}  // namespace clinic::report
