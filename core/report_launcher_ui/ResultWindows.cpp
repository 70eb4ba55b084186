/*
 * Shows a finished result in a dialog, either as a read-only grid or as a bar chart. Both take
 * their own copy of the table, set a default size, then let the stored place override it, and save
 * the place again on the way out. The chart window builds a whole new chart at each draw instead
 * of changing the old one.
 */
#include "core/report_launcher_ui/ResultWindows.h"
#include "core/report_launcher/ChartSeries.h"
#include "core/report_launcher_ui/LauncherWidgets.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

namespace clinic::reportlauncher {

TReport_Show_F::TReport_Show_F(const DataTable& result, const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName("TReport_Show_F");
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Report Show") : caption);
    auto* model = new DataTableModel(this);
    model->setTable(result);
    auto* grid = new QTableView(this);
    grid->setObjectName("DBGrid1");
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(grid);
    // The default size comes first, because restorePlace changes nothing when no usable file
    // exists.
    resize(900, 600);
    restorePlace(this, "Report_Show_F");
}

// Accepting, rejecting and closing a dialog all end in done, so the place is saved whichever way
// the user leaves.
void TReport_Show_F::done(int r) {
    savePlace(this, "Report_Show_F");
    QDialog::done(r);
}

TChart_Show_F::TChart_Show_F(const DataTable& result, QWidget* parent)
    : QDialog(parent), m_result(result), m_view(new QChartView(this)) {
    setObjectName("TChart_Show_F");
    setWindowTitle(QStringLiteral("Chart"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &TChart_Show_F::draw);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_view);
    lay->addWidget(ok);
    resize(900, 600);
    restorePlace(this, "Chart_Show_F");
    draw();
}

// Each draw replaces the chart, so the pointer must not be kept across a call to draw.
QChart* TChart_Show_F::chart() const { return m_view->chart(); }

void TChart_Show_F::draw() {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Department Wise Sales Report"));
    QFont title = chart->titleFont();
    title.setPointSize(14);
    chart->setTitleFont(title);
    // Only the labels and bars come from the result; the title and axis texts are fixed.
    const ChartData data = chartData(m_result);
    auto* labels = new QBarCategoryAxis;
    labels->append(data.labels);
    labels->setTitleText(QStringLiteral("Department Name"));
    auto* values = new QValueAxis;
    values->setTitleText(QStringLiteral("Sales in Rs."));
    QFont axisFont = labels->titleFont();
    axisFont.setPointSize(12);
    labels->setTitleFont(axisFont);
    values->setTitleFont(axisFont);
    chart->addAxis(labels, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    // Without sets the chart still appears, with its axes alone.
    if (!data.sets.isEmpty()) {
        auto* series = new QBarSeries;
        for (const ChartData::Set& s : data.sets) {
            auto* set = new QBarSet(s.title);
            set->append(s.values);
            series->append(set);
        }
        chart->addSeries(series);
        // A series can be attached only to axes the chart already holds, and only after it was
        // added to the chart itself.
        series->attachAxis(labels);
        series->attachAxis(values);
    }
    // setChart takes over the new chart and hands the old one back to the caller, so the old one
    // is deleted here, after the swap.
    QChart* old = m_view->chart();
    m_view->setChart(chart);
    delete old;
}

void TChart_Show_F::done(int r) {
    savePlace(this, "Chart_Show_F");
    QDialog::done(r);
}

}  // namespace clinic::reportlauncher
