/*
 * Turns summary rows and the report's parameters into a ChartData, without touching a widget. The
 * doctor and department pies share one builder, while the month bars fill the same struct
 * themselves; all three charts take their values from the s_azad column. Label clean-up waits
 * until barLabels is called for the drawing, so the points keep the labels as the rows gave them.
 */
#include "reception/charts/ChartData.h"
#include "core/money/Money.h"

namespace clinic::reception::charts {

namespace {

// Adds a point for every row, even one with a blank label or a zero amount, so point i stays row
// i; barLabels numbers repeated labels by that index.
QList<ChartPoint> points(const DataTable& rows, const QString& label, const QString& value) {
    QList<ChartPoint> out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << ChartPoint{rows.value(r, label).toString(), Money::fromVariant(rows.value(r, value)).toDouble()};
    return out;
}

// Nothing is put between the three pieces, so the blanks around the dates must come from words and
// gap.
QString period(const QString& words, const reception::search::ReportParams& p, const char* gap) {
    return words + p.Tarikh_Az_Gozaresh + QString::fromUtf8(gap) + p.Tarikh_Ta_Gozaresh;
}

}  // namespace

// The pies of free price per doctor and per department differ only in their words.
static ChartData freePricePie(const DataTable& rows, const QString& label, const QString& subject, const QString& prefix,
                       const reception::search::ReportParams& p) {
    // kind keeps its default, Pie.
    ChartData c;
    c.caption = QStringLiteral("نمودار كاركرد ") + subject;
    c.title = {period(QStringLiteral("  نمودار كاركرد ") + subject + QStringLiteral(" از تاريخ   "), p, "  تا   ")};
    c.seriesTitle = QStringLiteral("هزينه پزشك");
    c.designTitle = QStringLiteral("هزينه آزاد پزشكان");
    c.filePrefix = prefix;
    c.points = points(rows, label, "s_azad");
    return c;
}

ChartData doctorsChart(const DataTable& rows, const reception::search::ReportParams& p) {
    return freePricePie(rows, "name_pezeshk", QStringLiteral("پزشكان"), QStringLiteral("Nemodar_Pezeshkan_"), p);
}

ChartData departmentsChart(const DataTable& rows, const reception::search::ReportParams& p) {
    return freePricePie(rows, "name_bakhsh", QStringLiteral("بخشها"), QStringLiteral("Nemodar_Bakhshha_"), p);
}

ChartData monthsChart(const DataTable& rows, const reception::search::ReportParams& p) {
    ChartData c;
    c.kind = ChartKind::Bars;
    c.caption = QStringLiteral("نمودار هزينه درمان به تفكيك ماه");
    c.title = {period(QStringLiteral("  نمودار هزينه درمان به تفكيك ماه از تاريخ  "), p, "  تا   ")};
    // Becomes a second title line; an empty value would otherwise leave a blank line under the
    // title.
    if (!p.Onvan_Pezeshk_Gozaresh.isEmpty()) c.title << p.Onvan_Pezeshk_Gozaresh;
    c.seriesTitle = QStringLiteral("كاركرد به تفكيك ماه");
    c.designTitle = QStringLiteral("هزينه درمان به تفكيك ماه");
    c.filePrefix = QStringLiteral("Nemodar_Be_Tafkik_Mah_");
    c.points = points(rows, "code_mah", "s_azad");
    return c;
}

QStringList barLabels(const ChartData& d) {
    QStringList out;
    for (int i = 0; i < d.points.size(); ++i) {
        QString l = d.points[i].label.trimmed();
        if (l.isEmpty()) l = QStringLiteral("-");
        // The number is the place in the list, not a count of repeats: the labels 4, 4, blank,
        // blank come out as "4", "4 (2)", "-", "- (4)".
        if (out.contains(l)) l += QStringLiteral(" (%1)").arg(i + 1);
        out << l;
    }
    return out;
}

// Chained arg calls fill the lowest marker left in the whole string, so a prefix must not contain
// a percent sign followed by a digit.
QString pictureName(const QString& prefix, const QTime& at) {
    return QStringLiteral("%1%2_%3_%4.bmp").arg(prefix).arg(at.hour()).arg(at.minute()).arg(at.second());
}

}  // namespace clinic::reception::charts
