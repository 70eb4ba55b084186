#pragma once
// The report host of the running program: message boxes, the desktop's file manager, the
// print preview with a PDF button, the printer dialog, the template editor, the wait window.
#include "core/report/ReportHost.h"

#include <memory>

class QWidget;

namespace clinic::report {

class DesktopReportHost : public ReportHost {
public:
    DesktopReportHost();
    ~DesktopReportHost() override;
    void message(const QString& text) override;
    void openFolder(const QString& folder) override;
    bool preview(const Rendered& report) override;
    bool print(const Rendered& report) override;
    bool printPage(const PositionedPage& page) override;
    void design(const QString& templatePath, const QString& savePath, const ReportData& data) override;
    void beginWait() override;
    void alive() override;
    void endWait() override;

private:
    std::unique_ptr<QWidget> m_wait;
    int m_waitDepth = 0;
};

// The wait window of long work: borderless, 150 x 60, dark grey, "منتظر بمانید" and a
// running bar. Not modal.
std::unique_ptr<QWidget> makeWaitWindow();

}  // namespace clinic::report
