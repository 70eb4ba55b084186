#pragma once
// A small window with one chart filling it. When it closes, the chart is saved as a bitmap
// in the program folder and that folder opens, so the picture can be attached or printed.
#include "reception/charts/ChartData.h"

#include <QDialog>
#include <functional>

class QChartView;

namespace clinic::reception::charts {

class ChartWindow : public QDialog {
    Q_OBJECT
public:
    explicit ChartWindow(const ChartData& data, QWidget* parent = nullptr);
    // The file of the last save; empty until the window closed or when saving failed.
    QString savedFile() const { return m_saved; }

protected:
    // Closed by its frame or by Esc: either way the picture is saved once.
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void saveOnce();
    bool m_closed = false;
    ChartData m_data;
    QChartView* m_view = nullptr;
    QString m_saved;
};

// Saves the picture under its name in folder; on failure shows why and opens nothing.
// Returns the file written, empty on failure.
QString savePicture(QWidget& chart, const QString& prefix, const QString& folder);

// How a summary asks for its chart and shows it: the question box and a maximized modal
// window unless a test replaced them.
struct ChartPrompts {
    std::function<bool(QWidget* parent, const QString& question)> ask;
    std::function<void(const ChartData& data, QWidget* parent)> show;
};
ChartPrompts& prompts();

// " نمودار ايجاد گردد؟ " and, on Yes, the chart.
void offerChart(const ChartData& data, QWidget* parent);
// The chart without a question.
void showChart(const ChartData& data, QWidget* parent);

}  // namespace clinic::reception::charts
