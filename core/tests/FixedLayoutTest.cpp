#include "core/report/FixedLayout.h"
#include "core/tests/PdfText.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::report;

namespace {

DataTable lines(int n) {
    DataTable t({"name_bimar", "r_bes", "tedad_darman"});
    t.setMoneyField("r_bes");
    for (int i = 0; i < n; ++i) t.addRow({QStringLiteral("Patient%1").arg(i + 1), QStringLiteral("1000.0001"), 2});
    return t;
}

FixedLayout layout() {
    FixedLayout l;
    l.title = QStringLiteral("List title");
    l.headings = {QStringLiteral("Centre"), QString()};
    l.labels = {{QStringLiteral("From"), QStringLiteral("1405/09/01")}, {QStringLiteral("User"), QString()}};
    l.columns = {rowNumberColumn(), {"name_bimar", "Name"}, {"r_bes", "Paid", ColumnKind::Money, true},
                 {"tedad_darman", "Count", ColumnKind::Number, true}};
    l.summary = {{QStringLiteral("Debt"), QStringLiteral("12")}};
    return l;
}

}  // namespace

TEST(FixedLayoutTest, TotalsAreExactAndEmptyLabelsStayHidden) {
    const DataTable t = lines(3);
    EXPECT_EQ(columnTotal(t, "R_BES"), Money::fromUnits(30000003));
    const Rendered r = renderLayout(layout(), t);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.html.contains("3,000.0003"));
    EXPECT_TRUE(r.html.contains("<b>6</b>"));            // the counts' total as a whole number
    EXPECT_TRUE(r.html.contains("From : 1405/09/01"));
    EXPECT_FALSE(r.html.contains("User"));                // a label with no value is left out
    EXPECT_TRUE(r.html.contains("Patient3"));
    // The totals' caption stands in the name column, not in the narrow row number's.
    EXPECT_TRUE(r.html.contains(QStringLiteral("<td><b></b></td><td><b>جمع</b></td>")));
    EXPECT_EQ(cellText(QVariant(), ColumnKind::Money), QString());
}

TEST(FixedLayoutTest, EveryPageGetsItsFootLine) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    QString error;
    ASSERT_TRUE(writePdf(renderLayout(layout(), lines(150)), pdf, &error)) << error.toStdString();
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(30000);
    const int pages = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput())).captured(1).toInt();
    ASSERT_GE(pages, 2);
    const QString last = test::pdfFileText(pdf, {"-f", QString::number(pages), "-l", QString::number(pages)});
    EXPECT_TRUE(last.contains(QStringLiteral("%1").arg(pages))) << last.toStdString();
    EXPECT_TRUE(last.contains("Patient150")) << last.toStdString();
    // The foot line is small type at the page's foot, not blown up to the device's resolution.
    const QString boxes = test::pdfFileText(pdf, {"-bbox", "-f", "1", "-l", "1"});
    const QRegularExpression word(QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">%1/?\\s*<").arg(pages));
    double top = 0, height = 0;   // the lowest place the page count stands (the foot's)
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).toDouble() > top) {
            top = m.captured(1).toDouble();
            height = m.captured(2).toDouble() - top;
        }
    }
    EXPECT_GT(top, 780.0) << boxes.toStdString();   // an A4 page is 842 points high
    EXPECT_LT(height, 25.0);   // as high as the digits of a line of the table (about 19)
    const QString all = test::pdfFileText(pdf);
    // No line is lost or cut between pages.
    for (int i = 1; i <= 150; ++i)
        ASSERT_TRUE(all.contains(QRegularExpression(QStringLiteral("\\bPatient%1\\b").arg(i)))) << i;
}

// A list longer than a page repeats its column headings at the top of every page.
TEST(FixedLayoutTest, EveryPageRepeatsTheColumnHeadings) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    QString error;
    ASSERT_TRUE(writePdf(renderLayout(layout(), lines(150)), pdf, &error)) << error.toStdString();
    for (const char* page : {"1", "2", "3"}) {
        const QString text = test::pdfFileText(pdf, {"-f", page, "-l", page});
        EXPECT_TRUE(text.contains("Paid") && text.contains("Count")) << page << ": " << text.left(300).toStdString();
    }
}

// A one-word heading of a narrow column stays whole ("ردیف", "تعطيل"), its column as wide as
// it needs; headings of several words may still wrap between their words.
TEST(FixedLayoutTest, OneWordHeadingsDoNotBreakInsideTheWord) {
    FixedLayout l;
    l.columns = {rowNumberColumn(QStringLiteral("ردیف")), {"sharh", QStringLiteral("شرح تردد"), ColumnKind::Text, false, 12},
                 {"tatil", QStringLiteral("تعطيل"), ColumnKind::Number, false, 0.3}};
    DataTable t({"sharh", "tatil"});
    for (int i = 0; i < 3; ++i) t.addRow({QString(40, QChar('x')) + " " + QString(40, QChar('y')), 1});
    const Rendered r = renderLayout(l, t);
    for (const QString& word : {QStringLiteral("ردیف"), QStringLiteral("تعطيل")})
        EXPECT_TRUE(r.html.contains(QStringLiteral("white-space: nowrap\">") + word)) << word.toStdString();
    const QString text = test::pageText(r).normalized(QString::NormalizationForm_KC);
    if (text.isEmpty()) GTEST_SKIP() << "no pdftotext";
    for (const QString& word : {QStringLiteral("ردیف"), QStringLiteral("تعطيل")})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << " in:\n" << text.toStdString();
}
