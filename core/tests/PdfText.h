#pragma once
// What a printed page really shows: the page written to a PDF and read back with pdftotext,
// so that a test sees the words that land on paper.
#include "core/report/PositionedPage.h"
#include "core/report/ReportRenderer.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace clinic::test {

// pdftotext's text of a PDF file; options go before the file ("-layout", "-bbox", "-f", "2").
// Empty when the tool or the file is missing.
inline QString pdfFileText(const QString& pdf, const QStringList& options = {}) {
    QProcess p;
    p.start("pdftotext", options + QStringList{pdf, "-"});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a rendered report or of a page of fixed places; empty when it cannot be written.
template <class Page>
QString pageText(const Page& page, const QStringList& options = {}) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    if (!report::writePdf(page, pdf)) return {};
    return pdfFileText(pdf, options);
}

}  // namespace clinic::test
