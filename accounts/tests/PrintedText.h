#pragma once
// A report template printed to PDF and read back with pdftotext (-layout), for tests that
// look for figures on the line of a caption or a name.
#include "core/report/ReportTemplates.h"
#include "core/tests/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace clinic::test {

struct PrintedText {
    QString text;   // empty when pdftotext is missing
    // The first line holding `word`, or empty.
    QString lineWith(const QString& word) const {
        for (const QString& l : text.split('\n'))
            if (l.contains(word)) return l;
        return {};
    }
};

inline PrintedText printTemplate(const QString& relative, const report::ReportData& data) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("printed.pdf");
    EXPECT_EQ(report::writeReportPdf(report::templatePath(relative), data, pdf), report::Outcome::PdfWritten);
    // The page holds Arabic presentation forms; compared as the letters they stand for.
    return {pdfFileText(pdf, {"-layout"}).normalized(QString::NormalizationForm_KC)};
}

// How a template's page is laid out: its tables and its page count.
struct PrintedLayout {
    int pages = 0;                     // 0 when pdfinfo is missing
    int tables = 0;
    int fullWidthRightToLeft = 0;      // tables across the whole width, read from the right
};

inline PrintedLayout layoutOf(const QString& relative, const report::ReportData& data) {
    PrintedLayout out;
    const report::Rendered r = report::renderFile(report::templatePath(relative), data);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    const auto doc = report::makeDocument(r);
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) {
            ++out.tables;
            const QTextTableFormat fmt = t->format();
            if (fmt.width() == QTextLength(QTextLength::PercentageLength, 100) && fmt.layoutDirection() == Qt::RightToLeft)
                ++out.fullWidthRightToLeft;
        }
    QTemporaryDir dir;
    const QString pdf = dir.filePath("printed.pdf");
    EXPECT_TRUE(report::writePdf(r, pdf));
    QProcess info;
    info.start("pdfinfo", {pdf});
    if (info.waitForFinished(30000))
        out.pages = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
    return out;
}

}  // namespace clinic::test
