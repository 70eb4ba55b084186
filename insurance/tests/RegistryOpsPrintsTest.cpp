/*
 * Checks what the registry prints: group summaries, sheet lists, doctor totals and amounts laid
 * onto sheets. Some tests call the row and render functions directly with the fixture's filter;
 * others run a command by name through a Context and read the HTML that the recording host kept.
 * Where layout matters, the pages are turned into PDF and their text is read back. Expected
 * figures come from the fixture's sheets, so a change to its seed data changes them too.
 */
#include "core/state/Paths.h"
#include "insurance/registry/RegistrySearch.h"
#include "core/report/ReportTemplates.h"
#include "core/tests/PdfText.h"
#include "insurance/registry_ops/SheetPrints.h"
#include "insurance/registry_ops/SheetSummaries.h"
#include "RegistryOpsFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::registryops;

namespace {

using test::RegistryOpsTest;
using PrintsTest = RegistryOpsTest;

// One expected summary row; azad and bes are whole amounts, compared as Money.
struct GroupRow {
    qint64 code;
    const char* name;
    qint64 sheets;
    qint64 azad, bes;
};

// Each summary counts and sums the sheets of the filter per group, with the group's name.
TEST_P(PrintsTest, SummariesEqualTheFilteredSheetsPerGroup) {
    // Rows are compared by position, so they stand in the order of their codes. Insurer 5 has
    // sheets 101 and 103, giving 2 sheets and 50 + 0 = 50 for bes; department 2 has 102 and 103,
    // giving 60 + 0 = 60. Sheet 104 lies outside the filter and must not be counted.
    const struct {
        SummaryGroup group;
        const char* column;
        const char* nameColumn;
        QList<GroupRow> rows;
    } cases[] = {
        {SummaryGroup::Insurer, "code_bimeh", "name_bimeh", {{5, "Ins5", 2, 1000, 50}, {6, "Ins6", 1, 1000, 60}}},
        {SummaryGroup::Department, "code_bakhsh", "name_bakhsh", {{1, "Dep1", 1, 1000, 50}, {2, "Dep2", 2, 1000, 60}}},
        {SummaryGroup::Shift, "code_shift", "name_shift", {{1, "صبح", 1, 1000, 50}, {2, "عصر", 2, 1000, 60}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const DataTable t = summaryRows(db, filter, c.group);
        // Stops here on a different row count, because the loop below indexes the expected rows by
        // the table's.
        ASSERT_EQ(t.rowCount(), c.rows.size());
        for (int r = 0; r < t.rowCount(); ++r) {
            const GroupRow& e = c.rows[r];
            EXPECT_EQ(t.value(r, c.column).toLongLong(), e.code);
            EXPECT_EQ(t.value(r, c.nameColumn).toString(), QString::fromUtf8(e.name));
            EXPECT_EQ(t.value(r, "tedad").toLongLong(), e.sheets);
            EXPECT_EQ(Money::fromVariant(t.value(r, "s_azad")), Money::whole(e.azad));
            EXPECT_EQ(Money::fromVariant(t.value(r, "s_bes")), Money::whole(e.bes));
        }
    }
}

// The summaries read the summaries' filter (without the search's shift condition); the
// template lists read the last search.
TEST_P(PrintsTest, ShiftSummaryCountsEveryShiftAndListsReadTheSearch) {
    Context c(*this);
    // Narrows the last search to sheets 102 and 103 while the summaries' copy keeps the whole
    // month.
    c.search.where.add("n.code_shift IN (?)", {2});
    run("N_Sarjam_Shift_Show", c);
    ASSERT_EQ(host.previews.size(), 1);
    // The first shift comes only from sheet 101, which the narrowed search leaves out, so its name
    // here shows that the summaries' filter was read.
    const QString shifts = host.previews[0].html;
    EXPECT_TRUE(shifts.contains(QStringLiteral("صبح"))) << shifts.toStdString();
    EXPECT_TRUE(shifts.contains(QStringLiteral("عصر")));

    run("N_FR_List_0_Show", c);
    ASSERT_EQ(host.previews.size(), 2);
    const QString list = host.previews[1].html;
    // The angle brackets tie the match to a whole cell, so digits inside a longer number do not
    // count.
    EXPECT_TRUE(list.contains(">456<"));    // sheet 102, shift 2
    EXPECT_FALSE(list.contains(">123 <"));  // sheet 101, shift 1
}

// The templates get the user's filter row of the last search beside the lists.
TEST_P(PrintsTest, TemplatesReadTheLastSearchsFilterRow) {
    Context c(*this);
    state.Program_Code_User = 1;
    // The stored dates are in the first month while the Context's search covers the fifth, so the
    // output shows which of the two the template received.
    registry::storeFilterRow(db, state, "1402/01/01", "1402/01/31", "");
    const QString copy = report::userCopyPath(QStringLiteral("insurance/noskhehha/noskhehha1.html"));
    // Opening a file for writing does not create its folder.
    QDir().mkpath(QFileInfo(copy).absolutePath());
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The square brackets and the dash make a text that appears only when the section is filled
    // from the row.
    f.write("<html><body>{{#DB_noskhehha_filter}}[{{tarikh_from}}-{{tarikh_to}}]{{/DB_noskhehha_filter}}</body></html>");
    // Closing flushes the template to disk before the command reads it.
    f.close();
    run("N_FR_List_1_Show", c);
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews[0].html.contains("[1402/01/01-1402/01/31]")) << host.previews[0].html.toStdString();
}

// The complete list carries list 1's doctor and page columns beside each sheet.
TEST_P(PrintsTest, CompleteListCarriesTheDoctorAndPage) {
    const QString html = renderSimpleList(db, filter, {}, SimpleList::Complete).html;
    for (const char* title : {"پزشك", "اعتبار دفترچه", "كد ملي"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(title))) << title;
    // The sheet holds only code 12, so the name must have been looked up in the doctors table.
    EXPECT_TRUE(html.contains("Dr A"));
}

// Eighteen columns on the landscape page: a common first name, a national code and a date
// each stay whole on their line, not broken inside the word.
TEST_P(PrintsTest, CompleteListKeepsNamesCodesAndDatesWhole) {
    // Patient 1 belongs to sheet 101, whose date 1402/05/10 is looked for below as well.
    db.execute("UPDATE bimaran SET name = ?, famil = ?, code_meli = ? WHERE code_bimar = 1",
               {QStringLiteral("عبدالرحمن"), QStringLiteral("شریعتمداری"), "0012345678"});
    // Text taken from a PDF can hold the joined presentation forms of Persian letters; this
    // normalization folds them back to the plain letters the expected words use.
    const QString text = test::pageText(renderSimpleList(db, filter, {}, SimpleList::Complete))
                             .normalized(QString::NormalizationForm_KC);
    // Empty text is taken as a missing tool, so the test is skipped rather than failed.
    if (text.isEmpty()) GTEST_SKIP() << "no pdftotext";
    for (const QString& whole : {QStringLiteral("عبدالرحمن"), QStringLiteral("شریعتمداری"), QStringLiteral("0012345678"),
                                 QStringLiteral("1402/05/10")})
        EXPECT_TRUE(text.contains(whole)) << whole.toStdString() << " in:\n" << text.toStdString();
}

TEST_P(PrintsTest, DoctorTotalsRunTheSearchFirst) {
    Context c(*this);
    run("N_Sarjam_Pezeshkan", c);
    // The Context's search only counts calls, so this shows the command asked for it exactly once.
    EXPECT_EQ(c.searches, 1);
    ASSERT_EQ(host.previews.size(), 1);
    const DataTable t = doctorTotals(db, filter);
    // Doctors 12, 13 and 99: the sheet whose doctor is not in the table still gets a row.
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.value(0, "name_pezeshk").toString(), "Dr A");
    EXPECT_EQ(t.value(0, "tedad").toInt(), 1);
    // Row 1 is doctor 13, whose one sheet in the month, 102, has 750 as the insurer's part.
    EXPECT_EQ(Money::fromVariant(t.value(1, "s_r_bimeh")), Money::whole(750));
}

// Amounts onto the insurer's sheets print at once: no preview; without a printer the pages
// are kept as a PDF in the export folder.
TEST_P(PrintsTest, AmountsOnSheetsPrintWithoutPreview) {
    Context c(*this);
    for (const char* command : {"N_Chap_Rial_On_Noskheh", "N_Chap_Rial_On_Noskheh_2"}) {
        SCOPED_TRACE(command);
        run(command, c);
        EXPECT_TRUE(host.previews.isEmpty());
        EXPECT_TRUE(host.prints.isEmpty());
    }
    const QString pdf = QDir(paths::exportFolder()).filePath("Rial_On_Noskheh.pdf");
    if (QFileInfo::exists(pdf)) {
        const QString text = test::pdfFileText(pdf);
        // The sheets' amount of 1000 is printed with a thousands separator; 750 is the insurer's
        // part of sheet 102.
        EXPECT_TRUE(text.contains("1,000"));
        EXPECT_TRUE(text.contains("750"));
    }
}

// The list over three pages: each page's foot sums its own rows, the running row every row
// printed so far.
TEST_P(PrintsTest, SimpleListPageAndRunningSumsOverThreePages) {
    {
        // The block ends the transaction before the list is rendered, and one commit covers all
        // fifty inserts.
        Transaction tx(db);
        // Sheet i is worth 1000i + 1, split into 700i and 300i + 1; for i = 1 that is 1001 = 700 +
        // 301. The extra 1 makes the last digits of a sum tell how many rows went into it.
        for (int i = 1; i <= 50; ++i)
            db.execute("INSERT INTO noskhehha (code_noskheh, tarikh_noskheh, sh_bimeh, r_noskheh, r_bimeh, r_bimar)"
                       " VALUES (?, ?, ?, ?, ?, ?)",
                       {1000 + i, "1402/09/01", QStringLiteral("S%1").arg(1000 + i), 1000 * i + 1, 700 * i, 300 * i + 1});
        tx.commit();
    }
    insurance::claims::SheetFilter many;
    many.where.add("n.tarikh_noskheh = ?", {"1402/09/01"});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    ASSERT_TRUE(report::writePdf(renderSimpleList(db, many, {}, SimpleList::List0), pdf));

    // Insurance numbers run from S1001 to S1050; the three captured digits are the row's i, so
    // "S1007" gives 7.
    static const QRegularExpression sheetWord(QStringLiteral("S1(\\d{3})"));
    Money running;
    int pages = 0;
    // Goes one page past the expected three, so that rows spilling onto a fourth page would be
    // counted.
    for (int page = 1; page <= 4; ++page) {
        const QString text = test::pdfFileText(pdf, {"-f", QString::number(page), "-l", QString::number(page)});
        // A set, so a number found twice in the page's text is summed once.
        QSet<int> rows;
        for (auto it = sheetWord.globalMatch(text); it.hasNext();) rows << it.next().captured(1).toInt();
        if (rows.isEmpty()) break;

        ++pages;
        Money pageSum;
        for (int i : rows) pageSum += Money::whole(1000 * i + 1);
        // Added before the checks, since the running row includes the page it stands on.
        running += pageSum;
        SCOPED_TRACE(page);
        EXPECT_TRUE(text.contains(pageSum.toDisplayText())) << pageSum.toDisplayText().toStdString();
        EXPECT_TRUE(text.contains(running.toDisplayText())) << running.toDisplayText().toStdString();
    }
    EXPECT_EQ(pages, 3);
    // The rows 1 to 50 add up to 1275, so the total is 1,275,000 plus 50 for the extra ones,
    // 1,275,050. A row lost between pages or repeated on two would change it.
    EXPECT_EQ(running, Money::whole(1000 * 50 * 51 / 2 + 50));
}

CLINIC_ON_ENGINES(PrintsTest);

}  // namespace
