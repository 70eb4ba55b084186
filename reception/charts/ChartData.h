#pragma once
// What a summary's chart shows, built from the summary's own rows in their order: one
// label and one value per row, the window's caption, the title lines and the name its
// picture is saved under. The window only draws it.
#include "core/export/DataTable.h"
#include "reception/search/ReportFilter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace clinic::reception::charts {

enum class ChartKind { Pie, Bars };

struct ChartPoint {
    QString label;
    double value = 0;
};

struct ChartData {
    ChartKind kind = ChartKind::Pie;
    QString caption;        // the window's caption
    QStringList title;      // the chart's title lines
    QString designTitle;    // the chart's own title, shown when no title lines are given
    QString seriesTitle;
    QString filePrefix;     // the saved picture's name begins so
    QList<ChartPoint> points;
};

// Doctors' free-price totals (name_pezeshk, s_azad), a pie.
ChartData doctorsChart(const DataTable& rows, const search::ReportParams& p);
// Departments' free-price totals (name_bakhsh, s_azad), a pie.
ChartData departmentsChart(const DataTable& rows, const search::ReportParams& p);
// Months' free-price totals (code_mah, s_azad), one bar per month.
ChartData monthsChart(const DataTable& rows, const search::ReportParams& p);

// The category of each bar: its label, never empty and never twice (a category axis drops
// both, and the bars then stand on another's place): an empty one reads "-", a repeated one
// gets its place number.
QStringList barLabels(const ChartData& d);

// The picture's file name: prefix + hour_minute_second + ".bmp", unpadded (9_5_7 at 09:05:07);
// the same time of another day gives the same name, and the later picture replaces the earlier.
QString pictureName(const QString& prefix, const QTime& at);

}  // namespace clinic::reception::charts
