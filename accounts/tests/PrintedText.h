#pragma once
// A report template printed to PDF and read back with pdftotext (-layout), for tests that
// look for figures on the line of a caption or a name.
#include "core/report/ReportTemplates.h"
#include "core/tests/PdfText.h"

#include <QTemporaryDir>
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

}  // namespace clinic::test
