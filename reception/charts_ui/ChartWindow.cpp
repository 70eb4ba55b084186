/*
 * Draws a ChartData in a dialog and writes the drawn view to disk when the dialog ends. The chart
 * is built once, in the constructor, and is not changed afterwards. Closing leads through saveOnce
 * to savePicture, which grabs the view as it stands on the screen. Callers come in by offerChart
 * or showChart, and both reach the window through the replaceable functions held by prompts().
 */
#include "reception/charts_ui/ChartWindow.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportHost.h"
#include "core/state/Paths.h"

#include <QStackedBarSeries>
#include <QBarSet>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QDir>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <QVBoxLayout>

namespace clinic::reception::charts {

namespace {

// The returned chart has no parent yet; the QChartView it is handed to takes ownership. Title
// lines are joined with a br tag because a chart title is rendered as HTML.
QChart* buildChart(const ChartData& d) {
    auto* chart = new QChart;
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setBold(true);
    titleFont.setPixelSize(13);
    chart->setTitleFont(titleFont);
    chart->setTitle(d.title.isEmpty() ? d.designTitle : d.title.join(QStringLiteral("<br>")));
    if (d.kind == ChartKind::Pie) {
        auto* series = new QPieSeries;
        series->setName(d.seriesTitle);
        for (const ChartPoint& p : d.points) series->append(p.label, p.value);
        // front() on an empty list is undefined, so a summary without rows must skip this. The
        // list is a copy, but it holds pointers, so the colour reaches the real slice.
        if (!series->slices().isEmpty()) series->slices().front()->setColor(Qt::red);
        chart->addSeries(series);
    } else {
        // One set per bar, so each bar gets its own colour; stacked, so each stands full width
        // on its own category.
        auto* series = new QStackedBarSeries;
        series->setName(d.seriesTitle);
        const QStringList labels = barLabels(d);
        const int n = int(d.points.size());
        for (int i = 0; i < n; ++i) {
            auto* set = new QBarSet(labels[i]);
            // Each set carries a value for every category, zero except at its own place: the
            // points 5 and 7 give the sets (5, 0) and (0, 7). The zeros add no height to the
            // stack.
            for (int j = 0; j < n; ++j) *set << (i == j ? d.points[i].value : 0.0);
            series->append(set);
        }
        series->setBarWidth(0.8);
        chart->addSeries(series);
        auto* x = new QBarCategoryAxis;
        // Value j of a set lands on category j, so the labels must stay one per point and in the
        // same order.
        x->append(labels);
        chart->addAxis(x, Qt::AlignBottom);
        // The series and the axis must both belong to the chart before they can be attached.
        series->attachAxis(x);
        auto* y = new QValueAxis;
        y->setLabelFormat(QStringLiteral("%'.0f"));   // whole amounts, digits grouped by threes
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
        // Must follow attachAxis, which gives the axis the range of the data; rounding earlier
        // would work on the default range.
        y->applyNiceNumbers();
    }
    QFont axisFont(QStringLiteral("Tahoma"));
    // A pie has no axes, so the loop does nothing for it.
    for (QAbstractAxis* a : chart->axes()) a->setLabelsFont(axisFont);
    return chart;
}

}  // namespace

ChartWindow::ChartWindow(const ChartData& data, QWidget* parent) : QDialog(parent), m_data(data) {
    setWindowTitle(data.caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_view = new QChartView(buildChart(data), this);
    m_view->setRenderHint(QPainter::Antialiasing);
    lay->addWidget(m_view);
    resize(800, 600);
}

// Closing by the frame runs closeEvent, and QDialog's own handler then goes on to done(), so this
// can be called twice for one closing. The flag goes up before saving, which also means that a
// failed save is not tried again.
void ChartWindow::saveOnce() {
    if (m_closed) return;
    m_closed = true;
    m_saved = savePicture(*m_view, m_data.filePrefix, paths::programPath());
}

// The picture is taken before the base class hides the dialog.
void ChartWindow::closeEvent(QCloseEvent* e) {
    saveOnce();
    QDialog::closeEvent(e);
}

void ChartWindow::done(int r) {
    saveOnce();
    QDialog::done(r);
}

QString savePicture(QWidget& chart, const QString& prefix, const QString& folder) {
    const QString file = QDir(folder).filePath(pictureName(prefix, QTime::currentTime()));
    if (!chart.grab().save(file, "BMP")) {
        report::host().message(QStringLiteral("تصویر نمودار ذخیره نشد: ") + file);
        return {};
    }
    report::host().openFolder(folder);
    return file;
}

// One set of functions for the whole program, made on the first call. It is returned by reference,
// so a replacement stays in force for later callers. The default show blocks in exec(), so the
// picture has been dealt with by the time it returns.
ChartPrompts& prompts() {
    static ChartPrompts p{
        [](QWidget* parent, const QString& q) { return prompting::ask(parent, q); },
        [](const ChartData& d, QWidget* parent) {
            ChartWindow w(d, parent);
            w.setWindowState(Qt::WindowMaximized);
            w.exec();
        }};
    return p;
}

void offerChart(const ChartData& data, QWidget* parent) {
    if (prompts().ask(parent, QStringLiteral(" نمودار ايجاد گردد؟ "))) prompts().show(data, parent);
}

void showChart(const ChartData& data, QWidget* parent) { prompts().show(data, parent); }

}  // namespace clinic::reception::charts
