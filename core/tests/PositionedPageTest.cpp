/*
 * Prints pages of fixed places to real PDF files and compares where the words land with where they
 * were put. A test fills a PositionedPage, print() writes it and readPdf() turns pdftotext's
 * output into words with boxes, which the test looks up by text. Places are given in units of 1/96
 * inch, the PDF answers in points and offsets are in millimetres, so expected values are converted
 * first. Other tests cover card rows, a failed write, the recording host and the offset kept in
 * the settings.
 */
#include "core/report/PositionedPage.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"
#include "RecordingReportHost.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::report;

namespace {

// A word of a PDF as pdftotext -bbox places it, in points from the page's top-left corner.
struct Word {
    QString text;
    QRectF box;
};

struct PdfText {
    QSizeF page;
    QList<Word> words;
    // Gives the first word with exactly this text, or null. The pointer goes into `words`, so the
    // PdfText must outlive it.
    const Word* find(const QString& text) const {
        for (const Word& w : words)
            if (w.text == text) return &w;
        return nullptr;
    }
    std::string dump() const {
        QStringList all;
        for (const Word& w : words) all << w.text;
        return all.join(" | ").toStdString();
    }
};

// If pdftotext gives no output, the page size is 0 by 0 and there are no words, so the lookups in
// the tests fail.
PdfText readPdf(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    PdfText out;
    const auto page = QRegularExpression(R"re(<page width="([\d.]+)" height="([\d.]+)")re").match(html);
    out.page = QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out.words << Word{m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    }
    return out;
}

// 100 units are 75 points.
constexpr qreal kPointsPerUnit = 72.0 / 96.0;
constexpr qreal kPointsPerMm = 72.0 / 25.4;

class PositionedPageTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Each call overwrites the same file, which is harmless because the words are read out before
    // it returns.
    PdfText print(const PositionedPage& page) {
        const QString pdf = dir.filePath("page.pdf");
        QString error;
        EXPECT_TRUE(writePdf(page, pdf, &error)) << error.toStdString();
        return readPdf(pdf);
    }
};

TEST_F(PositionedPageTest, TextsLandWhereTheyArePlacedAndTheOffsetMovesThem) {
    PositionedPage page(QPageSize(QPageSize::A5));
    page.addText(QRectF(100, 200, 300, 40), "ALPHA", Qt::AlignLeft | Qt::AlignTop);
    page.addText(QRectF(100, 400, 300, 40), QStringLiteral("بدهي 12,500"));   // right aligned, right to left
    page.addBox(QRectF(50, 50, 200, 100));
    page.addLine(QLineF(0, 500, 400, 500));

    const PdfText plain = print(page);
    EXPECT_NEAR(plain.page.width(), 148 * kPointsPerMm, 1);   // the paper is A5
    const Word* alpha = plain.find("ALPHA");
    ASSERT_NE(alpha, nullptr);
    EXPECT_NEAR(alpha->box.left(), 100 * kPointsPerUnit, 2);
    EXPECT_NEAR(alpha->box.top(), 200 * kPointsPerUnit, 6);
    // The Persian word is drawn joined (initial and final letter forms) and right to left:
    // read from the right, its glyphs spell the word; it ends at its box's right edge,
    // with the amount to its left.
    QList<Word> persian;
    // The joined letters come out of the PDF as words of one character each, so they are gathered
    // by script and put in order by place.
    for (const Word& w : plain.words)
        if (w.text.size() == 1 && w.text[0].script() == QChar::Script_Arabic) persian << w;
    std::sort(persian.begin(), persian.end(), [](const Word& a, const Word& b) { return a.box.left() > b.box.left(); });
    QString drawn, read;
    for (const Word& w : persian) {
        drawn += w.text;
        // KC normalization turns a letter's joined form back into the plain letter. The result
        // must spell the word, while the drawn forms must differ from it.
        read += w.text.normalized(QString::NormalizationForm_KC);
    }
    EXPECT_EQ(read, QStringLiteral("بدهي")) << plain.dump();
    EXPECT_NE(drawn, read) << "letters drawn unjoined";
    ASSERT_FALSE(persian.isEmpty());
    // The box runs from 100 to 400 units, so its right edge is at 300 points.
    EXPECT_NEAR(persian.first().box.right(), 400 * kPointsPerUnit, 3);
    const Word* amount = plain.find("12,500");
    ASSERT_NE(amount, nullptr);
    EXPECT_LT(amount->box.right(), persian.last().box.left());

    // Both offsets are measured against the unmoved print, so the second must replace the first,
    // not add to it. 10 mm is about 28.3 points to the right; negative values move left and up.
    for (const QPointF offsetMm : {QPointF(10, 5), QPointF(-3, -4)}) {
        page.setOffsetMm(offsetMm);
        const PdfText moved = print(page);
        const Word* a = moved.find("ALPHA");
        ASSERT_NE(a, nullptr);
        EXPECT_NEAR(a->box.left() - alpha->box.left(), offsetMm.x() * kPointsPerMm, 0.5);
        EXPECT_NEAR(a->box.top() - alpha->box.top(), offsetMm.y() * kPointsPerMm, 0.5);
    }
}

TEST_F(PositionedPageTest, CardRowsStandOnTheirLinesAndOnlyRowsZeroToTwentySeven) {
    struct Case { int row; bool placed; qreal line; };
    // Lines are 40 units apart from 43: row 27 stands on 43 + 27 * 40 = 1123. Rows -1 and 28 are
    // refused and leave the page empty.
    const Case cases[] = {{-1, false, 0}, {0, true, 43}, {1, true, 83}, {27, true, 1123}, {28, false, 0}};
    for (const Case& c : cases) {
        PositionedPage page;
        EXPECT_EQ(placeCardRow(page, c.row, {{600, 150, "1404/05/12"}, {300, 200, QStringLiteral("دکتر رضایی")}}),
                  c.placed) << c.row;
        if (!c.placed) {
            EXPECT_TRUE(page.isEmpty()) << c.row;
            continue;
        }
        ASSERT_EQ(page.texts().size(), 2);
        // The box ends on the row's line and is 40 high: row 1 runs from 43 to 83.
        EXPECT_EQ(page.texts()[0].box, QRectF(600, c.line - 40, 150, 40));
        EXPECT_EQ(page.texts()[1].box, QRectF(300, c.line - 40, 200, 40));
    }

    // The last row still prints on an A4 sheet, in its band at the foot.
    PositionedPage page;
    ASSERT_TRUE(placeCardRow(page, 27, {{100, 200, "ROW27"}}));
    const PdfText pdf = print(page);
    const Word* w = pdf.find("ROW27");
    ASSERT_NE(w, nullptr);
    EXPECT_GT(w->box.top(), 1083 * kPointsPerUnit);
    EXPECT_LT(w->box.bottom(), pdf.page.height());
}

TEST_F(PositionedPageTest, PdfIntoAMissingFolderFailsAndTheHostPrintsThePageAsBuilt) {
    PositionedPage page;
    page.addText(QRectF(0, 0, 100, 20), "x");
    QString error;
    EXPECT_FALSE(writePdf(page, dir.filePath("no/such/folder/p.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());

    // printPositioned() is not given a host, so this one must exist before the call to receive the
    // page.
    test::RecordingReportHost host;
    page.setOffsetMm({2, 3});
    EXPECT_TRUE(printPositioned(page));
    ASSERT_EQ(host.pages.size(), 1);
    EXPECT_EQ(host.pages[0].offsetMm(), QPointF(2, 3));
    EXPECT_EQ(host.pages[0].texts().size(), 1);
}

class PrintOffsetSettingTest : public test::DbTest {};

TEST_P(PrintOffsetSettingTest, OffsetComesFromTheSettingsRow) {
    // Read before anything is set: the offset starts at zero.
    EXPECT_EQ(printOffset(db), QPointF(0, 0));
    setSetting(db, "setting", kPrintOffsetXColumn, 3);
    setSetting(db, "setting", kPrintOffsetYColumn, -2);
    EXPECT_EQ(printOffset(db), QPointF(3, -2));
}

CLINIC_ON_ENGINES(PrintOffsetSettingTest);

}  // namespace
