/*
 * Renders the seeded order in the sheet layouts and checks the outcome at three depths: the text
 * read back from the rendered pages, the HTML, and the table sizes of the laid-out document. SetUp
 * mixes filled and blank results over three classes, so that each test can check both what is
 * printed and what is left out. The last test goes through printSheet instead, where the answer to
 * a question decides whether the order's print counter goes up.
 */
#include "core/tests/PdfText.h"
#include "core/report/ReportRenderer.h"
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QRegularExpression>
#include "core/tests/RecordingReportHost.h"
#include "lab/results/ResultSheets.h"
#include "lab/results/ResultTexts.h"
#include "lab/tests/LabResultFixture.h"

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::results;

namespace {

class LabResultSheetTest : public test::LabResultTest {
protected:
    void SetUp() override {
        LabResultTest::SetUp();
        // Biochemistry: two results and one blank; Hematology: only blanks; Serology: one.
        addResult(40, 1, "126");
        // Range, unit and flag are written straight into the row, so the sheet tests depend on
        // what is stored and not on the flag rules.
        db.exec("UPDATE natije_azmayeshat SET Natije_Normal='70-110', code_unit=5, Alert='H' WHERE child_radif=40");
        addResult(11, 1, "150");
        // Three spaces, not an empty text: a result of spaces alone has to count as blank too.
        addResult(12, 1, "   ");
        addResult(10, 2, "");
        addResult(60, 3, "Negative");
    }
    // A NULL counter reads as 0 here.
    int printCount() { return int(db.scalar("SELECT tedad_print FROM noskhehha WHERE code_noskheh=?", {kOrder}).toLongLong()); }
};

TEST_P(LabResultSheetTest, A4SheetPrintsTheOrderAndEveryClassWithResults) {
    const report::Rendered r = renderSheet(db, state, kOrder, SheetLayout::A4);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // pdftotext gives Persian in its shaped forms, between direction marks.
    QString text = test::pageText(r, {"-layout"}).normalized(QString::NormalizationForm_KC);
    // Form KC turns the shaped letters into plain ones but keeps direction marks. One left inside
    // a phrase would make contains miss it.
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    if (qEnvironmentVariableIsSet("LAB_SHEET_DUMP")) qInfo().noquote() << text;
    // Stops here when no text came back, instead of failing once for each expected phrase below.
    ASSERT_FALSE(text.isEmpty()) << "pdftotext";
    for (const QString& f : {QStringLiteral("آزمايشگاه نمونه"), QStringLiteral("نتيجه آزمايش"), QStringLiteral("501"),
                             QStringLiteral("1403/05/02"), QStringLiteral("دكتر سعيدي"), QStringLiteral("زهرا كريمي"),
                             QStringLiteral("34"), QStringLiteral("سال"), QStringLiteral("جنس"), QStringLiteral("14355-2"), QStringLiteral("Biochemistry"),
                             QStringLiteral("Serology"), QStringLiteral("FBS"), QStringLiteral("126"), QStringLiteral("70-110"),
                             QStringLiteral("mg/dl"), QStringLiteral("Triglyceride"), QStringLiteral("Negative"),
                             QStringLiteral("خيابان يكم"), QStringLiteral("مريم"), QStringLiteral("Result"),
                             QStringLiteral("Normal"), QStringLiteral("Unit")})
        EXPECT_TRUE(text.contains(f)) << f.toStdString();
    // The word boundaries matter: a plain search for H would be met by HBsAg, and one for F by
    // FBS.
    EXPECT_TRUE(text.contains(QRegularExpression("\\bH\\b")));
    EXPECT_TRUE(text.contains(QRegularExpression("\\bF\\b"))) << "the patient's sex";
    // Blank results and a class with only blanks stay off the sheet.
    EXPECT_FALSE(text.contains("HDL"));
    // Cholesterol is the only Hematology row and it is blank, so the class heading has to go
    // together with its item.
    EXPECT_FALSE(text.contains("Hematology"));
    EXPECT_FALSE(text.contains("Cholesterol"));
}

// A normal range with a comparison sign reads as typed on the right-to-left sheet: "<200"
// is not turned into "200>".
TEST_P(LabResultSheetTest, ANormalRangeWithASignKeepsItsOrder) {
    // Triglyceride has no range until now, so the sign can only come from this row.
    db.exec("UPDATE natije_azmayeshat SET Natije_Normal='<200' WHERE child_radif=11");
    const report::Rendered r = renderSheet(db, state, kOrder, SheetLayout::A4);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QString text = test::pageText(r, {"-layout"}).normalized(QString::NormalizationForm_KC);
    // The isolates U+2066 to U+2069 are removed here as well: a mark between the sign and the
    // number would hide "<200" even when the order is right.
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    EXPECT_TRUE(text.contains("<200")) << text.toStdString();
    EXPECT_FALSE(text.contains("200>")) << text.toStdString();
}

TEST_P(LabResultSheetTest, ShortLayoutsLeaveOutWhatTheyDoNotCarryButKeepEveryClass) {
    // normal says whether the range is expected; title covers the centre title, the flag and the
    // number 14355-2, which come and go together.
    struct Case { SheetLayout layout; bool normal, title; QPageSize::PageSizeId size; };
    for (const Case& c : {Case{SheetLayout::A5, true, true, QPageSize::A5}, Case{SheetLayout::Short, true, false, QPageSize::A4},
                          Case{SheetLayout::ResultOnly, false, false, QPageSize::A4},
                          Case{SheetLayout::ResultOnlyByTest, false, false, QPageSize::A4}}) {
        SCOPED_TRACE(int(c.layout));
        const report::Rendered r = renderSheet(db, state, kOrder, c.layout);
        const QString html = r.html;
        EXPECT_EQ(r.page.size.id(), c.size);
        // This matches the cell's exact markup, so adding an attribute to that td would fail the
        // A5 case.
        EXPECT_EQ(html.contains("<td>H</td>"), c.title);   // the flag only on the full sheets
        EXPECT_TRUE(html.contains("Biochemistry"));
        EXPECT_TRUE(html.contains("Serology"));      // every class, not just the first
        EXPECT_TRUE(html.contains("Negative"));
        EXPECT_EQ(html.contains("70-110"), c.normal);
        EXPECT_EQ(html.contains(QStringLiteral("آزمايشگاه نمونه")), c.title);
        EXPECT_EQ(html.contains(QStringLiteral("14355-2")), c.title);
    }
    // Layout 5 lists by test, then item.
    db.exec("UPDATE natije_azmayeshat SET parent_radif=1 WHERE child_radif=40");
    // FBS now belongs to test 1 and Triglyceride still to test 11, so FBS comes first by test. By
    // item the order turns round, since 11 is before 40.
    const QString byTest = renderSheet(db, state, kOrder, SheetLayout::ResultOnlyByTest).html;
    const QString byItem = renderSheet(db, state, kOrder, SheetLayout::ResultOnly).html;
    EXPECT_LT(byTest.indexOf("FBS"), byTest.indexOf("Triglyceride"));
    EXPECT_GT(byItem.indexOf("FBS"), byItem.indexOf("Triglyceride"));
}

// Every layout spreads its heading and result tables over the page's width, A4 and A5 alike,
// instead of packing them into a corner at the width of their texts.
TEST_P(LabResultSheetTest, TablesFillThePageWidth) {
    for (const SheetLayout layout : {SheetLayout::A4, SheetLayout::A5, SheetLayout::Short, SheetLayout::ResultOnly}) {
        SCOPED_TRACE(int(layout));
        const report::Rendered r = renderSheet(db, state, kOrder, layout);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const std::unique_ptr<QTextDocument> doc = report::makeDocument(r);
        const qreal page = doc->pageSize().width();
        int tables = 0;
        // childFrames gives only the frames directly under the root, so a table nested in another
        // is not measured.
        for (QTextFrame* f : doc->rootFrame()->childFrames()) {
            if (!qobject_cast<QTextTable*>(f)) continue;
            ++tables;
            // A twentieth of the width may be missing: on a page 1000 wide a table has to reach
            // 950.
            EXPECT_GE(doc->documentLayout()->frameBoundingRect(f).width(), 0.95 * page);
        }
        // Without this count a sheet with no tables would pass, as the width check would never
        // run.
        EXPECT_GE(tables, 2);
    }
}

TEST_P(LabResultSheetTest, OnlyConfirmedPrintoutsCount) {
    test::RecordingReportHost host;
    QStringList asked;
    bool answer = false;
    // answer is captured by reference, so changing it below changes the reply to the next
    // printout.
    auto ask = [&](const QString& q) { asked << q; return answer; };
    EXPECT_FALSE(printSheet(db, state, kOrder, SheetLayout::A4, ask));
    EXPECT_EQ(printCount(), 0);
    answer = true;
    EXPECT_TRUE(printSheet(db, state, kOrder, SheetLayout::A4, ask));
    EXPECT_EQ(printCount(), 1);
    // The refused printout was previewed too: two previews, but only one counted.
    EXPECT_EQ(host.previews.size(), 2);
    EXPECT_EQ(asked, QStringList(2, texts::printedCorrectly()));
    // In SQL NULL + 1 is still NULL, which printCount would read as 0. The 1 expected below
    // therefore shows that a missing counter is taken as zero before it is raised.
    db.exec("UPDATE noskhehha SET tedad_print=NULL WHERE code_noskheh=?", {kOrder});
    EXPECT_TRUE(printSheet(db, state, kOrder, SheetLayout::ResultOnly, ask));
    EXPECT_EQ(printCount(), 1);
}

}  // namespace

// TEST_P cases run only when their suite is instantiated with parameters, so a new suite of this
// kind needs its own such line.
CLINIC_ON_ENGINES(LabResultSheetTest);
