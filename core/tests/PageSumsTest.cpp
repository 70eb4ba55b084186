#include "core/report/FixedLayout.h"
#include "core/tests/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::report;

namespace {

// A word pdftotext finds on a page, with its box in points from the page's top left.
struct Word {
    QString text;
    double left, top, right;
};

QList<Word> wordsOfPage(const QString& pdf, int page) {
    const QString p = QString::number(page);
    const QString html = test::pdfFileText(pdf, {"-bbox", "-f", p, "-l", p});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<Word> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        out << Word{m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()};
    }
    return out;
}

// The lowest place on the page a text stands (the foot's, when the table shows it too).
const Word* lowest(const QList<Word>& words, const QString& text) {
    const Word* found = nullptr;
    for (const Word& w : words)
        if (w.text == text && (!found || w.top > found->top)) found = &w;
    return found;
}

int pageCount(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(30000);
    return QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
}

// Amounts with four decimals; every seventh name is long enough to wrap, so rows differ in
// height and a page holds no fixed count of them.
DataTable sheets(int n) {
    DataTable t({"name", "r_noskheh", "r_bimeh", "tedad"});
    t.setMoneyField("r_noskheh");
    t.setMoneyField("r_bimeh");
    for (int i = 1; i <= n; ++i) {
        const QString name = QStringLiteral("Sheet%1").arg(i) +
                             (i % 7 == 0 ? QStringLiteral(" with a long description that cannot stand on one line of its cell, so that"
                                                             " the row takes two or three lines of the page") : QString());
        t.addRow({name, Money::fromUnits(i * 12345678LL + i * i).toVariant(),
                  i % 5 == 0 ? QVariant() : Money::fromUnits(i * 7000003LL).toVariant(),
                  i % 5 == 0 ? QVariant() : QVariant(1000 + 11 * i)});
    }
    return t;
}

struct Case {
    const char* what;
    QString runningCaption;
    ColumnKind secondKind;
    const char* secondField;
};

}  // namespace

// Each page's foot sums the rows that landed on it, under their own columns; the running row
// (when the list has one) holds every row printed so far. Which rows a page holds is read
// from the printed page itself.
TEST(PageSumsTest, EachPageSumsItsOwnRowsAndTheRunningSumCarriesOn) {
    const QList<Case> cases = {
        {"a list with page and running sums", QStringLiteral("جمع كل از صفحه قبل"), ColumnKind::Money, "r_bimeh"},
        {"page sums alone, one column whole numbers", QString(), ColumnKind::Number, "tedad"},
    };
    const int rowCount = 70;
    const DataTable rows = sheets(rowCount);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixedLayout l;
        l.title = QStringLiteral("Sheets");
        l.columns = {rowNumberColumn(), {"name", "Name", ColumnKind::Text, false, 2},
                     {"r_noskheh", "Free", ColumnKind::Money, true, 1, true},
                     {c.secondField, "Second", c.secondKind, true, 1, true}};
        l.runningSumCaption = c.runningCaption;
        QTemporaryDir dir;
        const QString pdf = dir.filePath("sheets.pdf");
        QString error;
        ASSERT_TRUE(writePdf(renderLayout(l, rows), pdf, &error)) << error.toStdString();
        ASSERT_EQ(pageCount(pdf), 3);

        const int second = rows.fieldIndex(c.secondField);
        const bool whole = c.secondKind == ColumnKind::Number;
        auto text = [&](const Money& m, bool w) { return w ? QString::number(m.units() / Money::Scale) : m.toDisplayText(); };
        Money runFree, runSecond;
        QSet<int> seen;
        static const QRegularExpression sheetWord(QStringLiteral("^Sheet(\\d+)$"));
        for (int page = 1; page <= 3; ++page) {
            SCOPED_TRACE(page);
            const QList<Word> words = wordsOfPage(pdf, page);
            Money free, sec;
            double lastRow = 0, freeRight = -1, secondRight = -1;
            for (const Word& w : words) {
                const auto m = sheetWord.match(w.text);
                if (!m.hasMatch()) continue;
                const int i = m.captured(1).toInt();
                ASSERT_FALSE(seen.contains(i)) << "row " << i << " printed twice";
                seen << i;
                const QVariantList& r = rows.row(i - 1);
                free += Money::fromVariant(r[1]);
                if (!r[second].isNull()) sec += Money::fromVariant(r[second]);
                lastRow = std::max(lastRow, w.top);
                // Where the row's amounts end: the sums stand right-aligned under them.
                if (const Word* a = lowest(words, cellText(r[1], ColumnKind::Money))) freeRight = a->right;
                if (!r[second].isNull())
                    if (const Word* b = lowest(words, cellText(r[second], c.secondKind))) secondRight = b->right;
            }
            runFree += free;
            runSecond += sec;
            const Word* pageFree = lowest(words, text(free, false));
            const Word* pageSecond = lowest(words, text(sec, whole));
            ASSERT_TRUE(pageFree && pageSecond) << text(free, false).toStdString() << " " << text(sec, whole).toStdString();
            EXPECT_GT(pageFree->top, lastRow);                      // in the foot, under the page's rows
            EXPECT_NEAR(pageFree->top, pageSecond->top, 1.0);       // on one line
            EXPECT_NEAR(pageFree->right, freeRight, 3.0);           // each under its own column
            EXPECT_NEAR(pageSecond->right, secondRight, 3.0);
            if (c.runningCaption.isEmpty()) {
                // Without a running row nothing stands under the page sums but the foot line.
                if (const Word* below = lowest(words, text(runFree, false))) { EXPECT_LE(below->top, pageFree->top); }
                continue;
            }
            const Word* runningFree = lowest(words, text(runFree, false));
            const Word* runningSecond = lowest(words, text(runSecond, whole));
            ASSERT_TRUE(runningFree && runningSecond) << text(runFree, false).toStdString();
            EXPECT_NEAR(runningFree->top, runningSecond->top, 1.0);
            if (page > 1) { EXPECT_GT(runningFree->top, pageFree->top + 5); }   // its own line below the page sums
        }
        EXPECT_EQ(seen.size(), rowCount);   // every row on some page, so the sums covered all
        EXPECT_EQ(runFree, columnTotal(rows, "r_noskheh"));
    }
}

// The captions of the sum rows stand in the foot of every page.
TEST(PageSumsTest, CaptionsStandInEveryPagesFoot) {
    FixedLayout l;
    l.columns = {{"name", "Name", ColumnKind::Text, false, 2}, {"r_noskheh", "Free", ColumnKind::Money, true, 1, true}};
    l.runningSumCaption = QStringLiteral("جمع كل از صفحه قبل");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("captions.pdf");
    ASSERT_TRUE(writePdf(renderLayout(l, sheets(115)), pdf));
    const int pages = pageCount(pdf);
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        const QString p = QString::number(page);
        const QString text = test::pdfFileText(pdf, {"-f", p, "-l", p}).normalized(QString::NormalizationForm_KC);
        EXPECT_TRUE(text.contains(QStringLiteral("جمع"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("قبل"))) << page;
    }
}
