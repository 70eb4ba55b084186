#pragma once
// What report and export routines ask of the desktop: messages, opening a folder, the
// print preview, the printer, the template editor and the wait window. The program uses the
// desktop host (widgets); tests install a recording host of their own.
#include "core/report/PositionedPage.h"
#include "core/report/ReportRenderer.h"

#include <QString>

namespace clinic::report {

class ReportHost {
public:
    virtual ~ReportHost() = default;
    virtual void message(const QString& text) = 0;
    virtual void openFolder(const QString& folder) = 0;
    // The print preview (with print and PDF buttons); true when the user printed from it or
    // kept it as a PDF file.
    virtual bool preview(const Rendered& report) = 0;
    // The printer dialog, then the printer; true when printed.
    virtual bool print(const Rendered& report) = 0;
    // The printer dialog, then a page of fixed places (offset included); true when printed.
    // Without a desktop nothing prints.
    virtual bool printPage(const PositionedPage&) { return false; }
    // The template editor with a live preview on these data, modal; Save writes savePath.
    virtual void design(const QString& templatePath, const QString& savePath, const ReportData& data) = 0;
    // The wait window of a long export, kept painted by alive() between rows.
    virtual void beginWait() {}
    virtual void alive() {}
    virtual void endWait() {}
};

// The host in use: the one installed, else the desktop host.
ReportHost& host();
// Installs a host (not owned); nullptr returns to the desktop host.
void setHost(ReportHost* h);

}  // namespace clinic::report
