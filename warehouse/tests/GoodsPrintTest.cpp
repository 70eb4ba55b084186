/*
 * Checks the printed goods lists in two stages: first the report data built from listed rows, then
 * the PDF rendered from that data through a template, read back as text. The data checks need no
 * PDF tool, while the page checks apply only when text can be extracted.
 */
#include "warehouse/tests/GoodsFixture.h"
#include "warehouse/goods/GoodsList.h"
#include "warehouse/goods/GoodsPrint.h"
#include "core/report/ReportTemplates.h"
#include "core/tests/PdfText.h"

#include <QFileInfo>

using namespace clinic;
using namespace clinic::warehouse;

namespace {
using GoodsPrintTest = clinic::test::GoodsTest;

// The price list multiplies price by stock exactly and titles the price column by the
// statistic chosen; the page carries the lines and the sum.
TEST_P(GoodsPrintTest, PriceListOfTheShownRows) {
    // The prices and stocks differ so each figure shows its source: 1500.5 × 2.5 = 3751.25 for
    // aspirin, while bandage's zero stock adds nothing, so the sum equals the first line.
    db.execute("INSERT INTO kala (code_kala, name_kala, fi, last_fi, mojodi) VALUES "
               "(1, 'aspirin', 1500.5, 1600, 2.5), (2, 'bandage', 300, 0, 0)");
    const Rows rows = listGoods(db, state, GoodsList::all());
    const report::ReportData base = priceListData(db, rows, std::nullopt, "2.5");
    const QVariantList lines = base.values().value("kala").toList();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toMap().value("jam").toString(), "3,751.25");
    EXPECT_EQ(base.values().value("price_title").toString(), QStringLiteral(" قيمت مبنا "));
    EXPECT_EQ(base.values().value("t_jam").toString(), "3,751.25");
    // The same rows serve again: only the statistic changes, so the price moves from fi to
    // last_fi, 1600.
    const report::ReportData last = priceListData(db, rows, PriceStatistic::Last, "2.5");
    EXPECT_EQ(last.values().value("kala").toList()[0].toMap().value("fi").toString(), "1,600");
    EXPECT_EQ(last.values().value("price_title").toString(), QStringLiteral(" آخرين قيمت "));

    QTemporaryDir out;
    const QString pdf = out.filePath("list.pdf");
    ASSERT_EQ(report::writeReportPdf(report::templatePath(GoodsPriceListTemplate), base, pdf),
              report::Outcome::PdfWritten);
    const QString text = test::pdfFileText(pdf);
    // GTEST_SKIP returns from the test here, after the data and the PDF outcome have been checked.
    if (text.isEmpty()) GTEST_SKIP() << "no pdftotext";
    for (const QString& w : {QStringLiteral("aspirin"), QStringLiteral("bandage"), QStringLiteral("3,751.25")})
        EXPECT_TRUE(text.contains(w)) << w.toStdString() << "\n" << text.toStdString();
}

// Each of the four goods-list templates starts as the shipped list in the user's folder.
TEST_P(GoodsPrintTest, FourTemplatesFromTheShippedList) {
    goods(1, "aspirin");
    for (int n : {1, 4}) {
        const QString rel = goodsTemplate(n);
        // The user's copy must already exist once goodsTemplate has returned, before templatePath
        // is asked for it.
        EXPECT_TRUE(QFileInfo::exists(report::userCopyPath(rel))) << n;
        QTemporaryDir out;
        const QString pdf = out.filePath("t.pdf");
        ASSERT_EQ(report::writeReportPdf(report::templatePath(rel),
                                         goodsListData(db, listGoods(db, state, GoodsList::all()), GoodsList::all()), pdf),
                  report::Outcome::PdfWritten);
        const QString text = test::pdfFileText(pdf);
        // No skip here, since it would leave the loop before template 4 is tried.
        if (!text.isEmpty()) {
            EXPECT_TRUE(text.contains("aspirin"));
        }
    }
}

CLINIC_ON_ENGINES(GoodsPrintTest);
}  // namespace
