#pragma once
// A report host that records what the routines asked of the desktop.
#include "core/report/ReportHost.h"

#include <QStringList>

namespace clinic::test {

class RecordingReportHost : public report::ReportHost {
public:
    RecordingReportHost() { report::setHost(this); }
    ~RecordingReportHost() override { report::setHost(nullptr); }

    void message(const QString& text) override { messages << text; }
    void openFolder(const QString& folder) override { folders << folder; }
    bool preview(const report::Rendered& r) override {
        previews << r;
        return printFromPreview;
    }
    bool print(const report::Rendered& r) override {
        prints << r;
        return printerAccepts;
    }
    bool printPage(const report::PositionedPage& page) override {
        pages << page;
        return printerAccepts;
    }
    void design(const QString& templatePath, const QString& savePath, const report::ReportData&) override {
        designs << QStringList{templatePath, savePath};
    }
    void beginWait() override { ++waits; }

    bool printFromPreview = false;
    bool printerAccepts = true;
    QStringList messages;
    QStringList folders;
    QList<report::Rendered> previews;
    QList<report::Rendered> prints;
    QList<report::PositionedPage> pages;
    QList<QStringList> designs;
    int waits = 0;
};

}  // namespace clinic::test
