#pragma once
// The text of a rendered list as it lands on paper: written to a PDF and read back with
// pdftotext, so a test sees what the page really shows.
#include "core/report/ReportRenderer.h"

#include <QProcess>
#include <QTemporaryDir>

namespace clinic::test {

inline QString pageText(const report::Rendered& r) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    if (!report::writePdf(r, pdf)) return {};
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace clinic::test
