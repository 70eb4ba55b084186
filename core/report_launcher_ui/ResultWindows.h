#pragma once
// The launcher's two modal result windows: the grid (TReport_Show_F, "Report Show") and
// the bar chart (TChart_Show_F, "Chart"). Each keeps its place in its place file.
#include "core/export/DataTable.h"

#include <QDialog>

class QChartView;
class QChart;

namespace clinic::reportlauncher {

class TReport_Show_F : public QDialog {
public:
    TReport_Show_F(const DataTable& result, const QString& caption, QWidget* parent = nullptr);
    void done(int r) override;
};

class TChart_Show_F : public QDialog {
public:
    TChart_Show_F(const DataTable& result, QWidget* parent = nullptr);
    void done(int r) override;
    // Rebuilds the series from the result (showing and the OK button).
    void draw();
    QChart* chart() const;

private:
    DataTable m_result;
    QChartView* m_view;
};

}  // namespace clinic::reportlauncher
