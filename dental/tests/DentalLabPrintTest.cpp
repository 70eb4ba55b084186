// The register's printed list: its title, one line per listed order and the sum, as they
// land on paper.
#include "DentalLabFixture.h"
#include "core/report/ReportTemplates.h"
#include "core/tests/PdfText.h"
#include "dental/lab/LabPrints.h"
#include "dental/lab/LabRegister.h"
#include <algorithm>

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::lab;

namespace {

class DentalLabPrintTest : public test::DentalLabTest {};
CLINIC_ON_ENGINES(DentalLabPrintTest);

// pdftotext may give Persian letters in drawing order: compare both directions, spaces aside.
bool pdfHas(QString text, QString word) {
    // Compatibility normalization turns the joined Persian letter shapes a PDF may hold back into
    // plain letters. Format characters such as the zero-width non-joiner are dropped along with
    // spaces, since either may differ between the page and the source text.
    auto letters = [](const QString& s) {
        QString out;
        for (const QChar ch : s.normalized(QString::NormalizationForm_KC))
            if (!ch.isSpace() && ch.category() != QChar::Other_Format) out += ch;
        return out;
    };
    text = letters(text);
    word = letters(word);
    QString reversed(word);
    std::reverse(reversed.begin(), reversed.end());
    return text.contains(word) || text.contains(reversed);
}

TEST_P(DentalLabPrintTest, ListShowsEachOrderAndTheSum) {
    // The printed patient name is looked up by code 100, the patient of the fixture's visit line.
    db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (100, 'Ali', 'Rezaei')");
    // The sums looked for below: 2 x 150,000 = 300,000, and with 120,000 for laboratory 8 the
    // total is 420,000.
    order(7, true, 4321, "1405/02/10", 2);
    order(8, false, 0, "1405/02/11", 1, 5);
    LabFilter all;
    // The folder and the PDF in it are removed when the test ends.
    QTemporaryDir out;
    const QString pdf = out.filePath("list.pdf");
    ASSERT_EQ(report::writeReportPdf(report::templatePath(ListLayout), listData(listOrders(db, all), totalOf(db, all)), pdf),
              report::Outcome::PdfWritten);
    const QString text = test::pdfFileText(pdf);
    // The PDF is known to be written by now, so empty text is put down to the missing tool and
    // skips the test instead of failing it.
    if (text.isEmpty()) GTEST_SKIP() << "no pdftotext";
    for (const QString& w : {QStringLiteral("ليست كارهاي لابراتوار"), QStringLiteral("Ali Rezaei"), QStringLiteral("Lab A"),
                             QStringLiteral("Lab B"), QStringLiteral("4321"), QStringLiteral("300,000"),
                             QStringLiteral("سرجمع هزينه"), QStringLiteral("420,000")})
        EXPECT_TRUE(pdfHas(text, w)) << w.toStdString() << "\n" << text.toStdString();
}

}  // namespace
