/*
 * Runs the desk menu's printed lists and row prints over a prepared month of visits and checks
 * what reaches the report host. A test builds a desk context and a view, then runs a menu item by
 * name; the output lands in the host's previews, prints, designs or messages, where the test reads
 * it back. Rights and the last search live in the shared state, while the list filter, the current
 * line and the editing flag belong to the view. A search has to be published before the view is
 * built, because the view copies its conditions.
 */
#include "ReportMonthFixture.h"
#include "core/tests/PdfText.h"
#include "reception/admission/DeskMenu.h"
#include "reception/printed_lists/PrintedListsMenu.h"
#include "reception/printed_lists/RowPrints.h"
#include "reception/printed_lists/VisitLists.h"
#include "reception/receipt/Receipt.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::printedlists;

namespace {

// Fixture that adds a view of one patient's lines and a way to run a menu item by name to the
// month of visits it inherits.
class PrintedListsTest : public test::ReportMonthTest {
public:
    void SetUp() override {
        ReportMonthTest::SetUp();
        month();
        // Done before any test calls run(), which finds the items by name in the desk menu.
        registerPrintedLists();
    }
    // The window lists patient 101's lines of the month, newest first.
    reception::admission::DeskView view(reception::admission::DeskContext& ctx) {
        reception::admission::DeskView v{ctx};
        // Starts from the last published search, which must exist because the result is
        // dereferenced; the patient condition on the next line narrows it further.
        v.listFilter = reception::search::lastSearch(state)->conditions;
        v.listFilter.add("m.code_bimar=?", {101});
        v.listOrder = reception::visit::ListOrder::NewestFirst;
        return v;
    }
    // ASSERT_NE leaves only this helper, so after an unknown name the test itself goes on and its
    // later checks fail too.
    void run(reception::admission::DeskView& v, const char* name) {
        const auto* item = reception::admission::findDeskMenuItem(name);
        ASSERT_NE(item, nullptr) << name;
        item->run(v);
    }
    // Gives the newest preview, or an empty text when there is none, so a content check fails
    // cleanly instead of reading from an empty list.
    QString html() const { return host.previews.isEmpty() ? QString() : host.previews.last().html; }
    // The visit codes in the order the page prints them.
    QList<qint64> codesPrinted(const QString& h) {
        QList<qint64> out;
        // A visit code is told from other numbers by the date cell right after it. Only days 01 to
        // 09 of month 1403/05 match, so a line dated the 10th or later would be missed.
        static const QRegularExpression re("<td>(\\d+)</td><td>1403/05/0\\d</td>");
        for (auto it = re.globalMatch(h); it.hasNext();) out << it.next().captured(1).toLongLong();
        return out;
    }
};
CLINIC_ON_ENGINES(PrintedListsTest);

TEST_P(PrintedListsTest, ListsPrintExactlyTheListedRowsInTheListsOrderWithExactTotals) {
    auto ctx = desk();
    auto v = view(ctx);
    run(v, "N132");
    ASSERT_EQ(host.previews.size(), 1);
    const QString h = html();
    // Patient 101's month lines: codes 2, 4, 6, 8, 11, 12, newest first; the other patient's
    // and next month's lines are not listed.
    EXPECT_EQ(codesPrinted(h), (QList<qint64>{12, 11, 8, 6, 4, 2}));
    // All four decimals are compared, so a total rounded to whole units or to two places does not
    // match.
    EXPECT_TRUE(h.contains("400,000,001,034.5674")) << "paid total to the last ten-thousandth";
    EXPECT_TRUE(h.contains("Sara Ahmadi"));
    EXPECT_FALSE(h.contains("Ali Rezaei"));
}

TEST_P(PrintedListsTest, GuardedListsRefuseWithoutTheRightAndTheOthersStillPrint) {
    auto ctx = desk();
    auto v = view(ctx);
    // Set to 0 for the whole test: the items in the first loop must refuse because of it, and the
    // four in the second must preview in spite of it.
    state.rights.insert("ab_view_sarjame_darman_print", 0);
    for (const char* name : {"N27", "N72", "N82", "N92", "N102", "N113", "N122", "N132", "N142", "N152", "N162", "N172",
                             "N202"}) {
        // Cleared for each item, so the comparison below proves that this item gave exactly one
        // message.
        host.messages.clear();
        run(v, name);
        EXPECT_EQ(host.messages, QStringList{" عدم مجوز "}) << name;
    }
    EXPECT_TRUE(host.previews.isEmpty());
    for (const char* name : {"N182", "N143", "N_P_Darmanha", "N7"}) run(v, name);
    EXPECT_EQ(host.previews.size(), 4);
}

TEST_P(PrintedListsTest, HeadingsShowOnlyTheFilterValuesGiven) {
    auto f = *reception::search::lastSearch(state);
    f.params.Name_User_Gozaresh = "Reza";
    f.params.Onvan_Pezeshk_Gozaresh = "[Dr B ][6]";
    // Published before view() is called, since the view takes its filter from the last search at
    // that moment.
    reception::search::publish(state, f);
    auto ctx = desk();
    auto v = view(ctx);
    run(v, "N142");
    EXPECT_TRUE(html().contains(QStringLiteral("با شرايط جستجو تاريخ : 1403/05/01")));
    EXPECT_TRUE(html().contains(QStringLiteral("كاربر : Reza")));
    // A heading part without a value is left out together with its label, unlike the insurer's
    // label checked below.
    EXPECT_FALSE(html().contains(QStringLiteral("از كد"))) << "no visit-code range searched";
    run(v, "N122");
    EXPECT_TRUE(html().contains("[Dr B ][6]"));
    // The insurer list names the insurer even when none was chosen.
    run(v, "N113");
    EXPECT_TRUE(html().contains(QStringLiteral("بيمه : </p>")));
    // Each page carries the sums of its own rows of the three amounts, with no running sum.
    const auto& sums = host.previews.last().pageSums;
    EXPECT_EQ(sums.whole.size(), 3);
    EXPECT_EQ(sums.pageCaption, QStringLiteral("جمع صفحه"));
    EXPECT_TRUE(sums.runningCaption.isEmpty());
    EXPECT_TRUE(html().contains(QStringLiteral("امضا مدیر مالی")));
}

TEST_P(PrintedListsTest, SpecialListsAdviseThenPrintWhateverTheFilter) {
    db.exec("INSERT INTO mahale_khedmat (code_mahale_khedmat, name_mahale_khedmat) VALUES (1,'Plant'),(2,'Office')");
    // The smallest step of four decimals goes on visit 11, so the sum for its place shows whether
    // the last digit is kept.
    db.exec("UPDATE morajeat SET code_mahale_khedmat=2, r_azad=0.0001 WHERE code_morajeh=11");
    db.exec("UPDATE morajeat SET code_mahale_khedmat=2 WHERE code_morajeh IN (12)");
    db.exec("UPDATE morajeat SET code_mahale_khedmat=1 WHERE code_morajeh IN (2,4)");
    auto ctx = desk();
    auto v = view(ctx);
    run(v, "N_P_Tedad_Az_Mahale_Khedmat");
    // The message is advice only: the preview read on the next line was still made.
    EXPECT_EQ(host.messages.last(), QStringLiteral(" . لطفا\" محل خدمت خاص انتخاب شود  "));
    const QString h = html();
    // Visits and free price per place: Plant 2 lines, Office 2 lines, no place 2 lines.
    EXPECT_TRUE(h.contains(QStringLiteral("<td>1</td><td>Plant</td><td>2</td><td>199,999,999,999.9998</td>"))) << h.toStdString();
    // Visit 11 now costs 0.0001, so -199.9999 means that visit 12 brings -200; negative amounts
    // are summed like the others.
    EXPECT_TRUE(h.contains(QStringLiteral("<td>2</td><td>Office</td><td>2</td><td>-199.9999</td>")));
    // Plant's 199,999,999,999.9998 and Office's -199.9999 leave 199,999,999,999.9998 for the two
    // lines without a place, so those lines count in the total as well.
    EXPECT_TRUE(h.contains("399,999,999,799.9997")) << "the list's free-price total";

    // A list headed by the first listed row and the current row's service.
    v.currentLine.set("code_darman", 7);
    run(v, "N_P_Darman_Mahal_Pezeshk");
    EXPECT_TRUE(html().contains(QStringLiteral("درمان : service 7")));
    EXPECT_TRUE(html().contains(QStringLiteral("محل كار : Office"))) << "the first listed row is code 12";
}

TEST_P(PrintedListsTest, RowPrintsAskToSaveFirstAndTheInsurerReceiptNeedsItsRight) {
    auto ctx = desk();
    auto v = view(ctx);
    v.currentLine.set("code_morajeh", 11);
    v.currentLine.set("code_bimar", 101);
    // Two values that are easy to find again: the insurer's amount on the N26 print and the remark
    // on the N29 preview.
    db.exec("UPDATE morajeat SET r_bimeh=12.3456, tozihat='Call back' WHERE code_morajeh=11");

    run(v, "N26");
    EXPECT_TRUE(host.prints.isEmpty() && host.messages.isEmpty()) << "silent without ab_print_tekrari_ghabz";
    state.rights.insert("ab_print_tekrari_ghabz", 1);
    // With an edit open, each of the three items must answer with the save request alone and
    // produce no output of any kind.
    v.editing = true;
    for (const char* name : {"N26", "N29", "N186"}) {
        host.messages.clear();
        run(v, name);
        EXPECT_EQ(host.messages, QStringList{SaveFirst}) << name;
    }
    EXPECT_TRUE(host.prints.isEmpty() && host.previews.isEmpty() && host.designs.isEmpty());

    // The same view works again once the flag is down, and each item has its own way out: N26
    // prints, N29 previews and N186 opens the designer.
    v.editing = false;
    run(v, "N26");
    ASSERT_EQ(host.prints.size(), 1);
    EXPECT_TRUE(host.prints[0].html.contains("12.3456"));
    EXPECT_TRUE(host.prints[0].html.contains("Sara Ahmadi"));
    run(v, "N29");
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(html().contains("Call back"));
    run(v, "N186");
    ASSERT_EQ(host.designs.size(), 1);
    EXPECT_TRUE(host.designs[0][0].endsWith(reception::receipt::FullTemplate));
}

TEST_P(PrintedListsTest, PrescriptionAmountsGoStraightToThePrinter) {
    // Every line of the patient gets these amounts, but only the six listed ones are summed: 6 ×
    // 0.0001 = 0.0006 and 6 × 0.0002 = 0.0012. A line outside the filter would raise both figures.
    db.exec("UPDATE morajeat SET r_bimeh=0.0001, r_bimar=0.0002 WHERE code_bimar=101");
    auto ctx = desk();
    auto v = view(ctx);
    run(v, "N114");
    ASSERT_EQ(host.prints.size(), 1);
    EXPECT_TRUE(host.previews.isEmpty());
    EXPECT_TRUE(host.prints[0].html.contains(QStringLiteral("بيمه</b> : 0.0006")));
    EXPECT_TRUE(host.prints[0].html.contains(QStringLiteral("بيمار</b> : 0.0012")));
}

TEST_P(PrintedListsTest, ListPrintsItsNamedFieldsOnThePage) {
    auto ctx = desk();
    auto v = view(ctx);
    run(v, "N72");
    ASSERT_EQ(host.previews.size(), 1);
    // Checks the text of the page instead of its HTML, so a field has to be visible in print to
    // count.
    const QString text = test::pageText(host.previews[0]);
    EXPECT_TRUE(text.contains("Dr B")) << text.toStdString();
    EXPECT_TRUE(text.contains("Tamin"));
    EXPECT_TRUE(text.contains("1,234.5678"));
}

}  // namespace
