/*
 * Runs the desk menu's summary items over a small month of visits and checks what reaches the
 * user: messages, previews, printed text and charts. The fixture replaces the chart prompts with
 * recorders, run() starts an item as the menu would, and the tests then read the host's captured
 * previews and messages. Other tests call the summary functions directly and compare their money
 * exactly, to the fourth decimal. Most expected figures come from the shared month data, so a
 * change there moves them here too. Recorded previews, charts and questions pile up within a test
 * unless it clears them.
 */
#include "core/tests/PdfText.h"
#include "ReportMonthFixture.h"
#include "reception/admission/DeskMenu.h"
#include "reception/cashdesk/CashDesk.h"
#include "reception/report_templates/Summaries.h"
#include "reception/charts_ui/ChartWindow.h"
#include "reception/summaries/DepartmentWork.h"
#include "reception/summaries/DeskSummaries.h"
#include "reception/summaries/DoctorServices.h"
#include "core/db/Schema.h"
#include "core/report/ReportRenderer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::summaries;

namespace {

// Adds chart recording to the report month fixture, so that a test can decide the answer to the
// chart question and no window opens.
class SummariesTest : public test::ReportMonthTest {
protected:
    // Charts in the order they were opened; a test with several runs finds each one by its index.
    QList<reception::charts::ChartData> charts;
    QStringList questions;
    // The reply given to every chart question; it starts as no, so a test has to opt in to the
    // charts that are offered.
    bool answer = false;

    void SetUp() override {
        ReportMonthTest::SetUp();
        // The hooks live outside the fixture and capture this object, so they are set again for
        // each test. The reply is read when the question is asked, which lets a test change it
        // between runs.
        reception::charts::prompts().ask = [this](QWidget*, const QString& q) {
            questions << q;
            return answer;
        };
        reception::charts::prompts().show = [this](const reception::charts::ChartData& d, QWidget*) { charts << d; };
    }
    // The assertion leaves run() alone: after an unknown item the calling test goes on with a
    // failure recorded and nothing new captured.
    void run(const char* item) {
        const reception::admission::DeskMenuItem* i = reception::admission::findDeskMenuItem(item);
        ASSERT_NE(i, nullptr) << item;
        reception::admission::DeskContext ctx = desk();
        reception::admission::DeskView v{ctx};
        i->run(v);
    }
    // With no preview yet this gives an empty string, so a contains() check fails in the ordinary
    // way instead of reading the back of an empty list.
    QString lastHtml() { return host.previews.isEmpty() ? QString() : host.previews.back().html; }
};
CLINIC_ON_ENGINES(SummariesTest);

// Doctors' work per service: one grouped statement gives the service rows, and each doctor's
// line is the exact sum of its services; an empty doctor code and code 0 stay two doctors.
TEST_P(SummariesTest, DoctorLinesAreTheExactSumsOfTheirServices) {
    month();
    // Dr B now has two services, -199.9999 on service 7 and 1234.5678 on service 8, which must add
    // up to the doctor's line of 1034.5679.
    db.exec("UPDATE morajeat SET code_darman=8 WHERE code_morajeh=11");   // Dr B's 1234.5678 on another service
    // Two visits under doctor code 0 with different amounts; the second, 4.0004, is number 15 and
    // loses its doctor code below. The amounts show which line each one ended up in.
    visit("1403/05/04", 1, 0, 100, "3.0003");
    visit("1403/05/04", 1, 0, 100, "4.0004");
    db.exec("UPDATE morajeat SET code_pezeshk=NULL WHERE code_morajeh=15");
    const DoctorServices d = doctorServices(db, reception::search::lastSearch(state)->conditions);
    ASSERT_EQ(d.doctors.rowCount(), 4);
    // The missing code has to come first on either engine, although by default SQLite sorts NULL
    // first and PostgreSQL sorts it last in ascending order.
    EXPECT_TRUE(d.doctors.value(0, "code_pezeshk").isNull());
    EXPECT_EQ(d.doctors.value(1, "code_pezeshk").toLongLong(), 0);
    EXPECT_EQ(money(d.doctors, 0, "s_bes"), Money::parse("4.0004"));
    EXPECT_EQ(money(d.doctors, 1, "s_bes"), Money::parse("3.0003"));
    // Near 9e11 neighbouring doubles lie about 0.00012 apart, so they cannot tell all four-decimal
    // amounts apart; a sum that must be exact has to stay out of floating point.
    EXPECT_EQ(money(d.doctors, 2, "s_azad"), Money::parse("899999999999.9991"));
    EXPECT_EQ(d.doctors.value(3, "name_pezeshk").toString(), "Dr B");
    EXPECT_EQ(money(d.doctors, 3, "s_bed"), Money::parse("1034.5679"));
    // servicesOf() takes the row number in doctors, not a doctor code; row 3 is Dr B.
    const DataTable b = d.servicesOf(3);
    ASSERT_EQ(b.rowCount(), 2);
    EXPECT_EQ(b.value(0, "name_darman").toString(), "service 7");
    EXPECT_EQ(b.value(0, "tedad").toLongLong(), 2);
    EXPECT_EQ(money(b, 0, "s_bes"), Money::parse("-199.9999"));
    EXPECT_EQ(money(b, 1, "s_bes"), Money::parse("1234.5678"));
    EXPECT_EQ(d.servicesOf(2).value(0, "tedad").toLongLong(), 9);
}

// Every member checks the right inside with its own refusal text, and with it previews its
// title over the search's month; the search's filter is the same afterwards.
TEST_P(SummariesTest, MembersRefuseWithoutTheRightAndPreviewTheirTitles) {
    month();
    // A copy, because the runs below work on the same state and the comparison at the end needs
    // the filter as it was.
    const reception::search::ReportFilter before = *reception::search::lastSearch(state);
    // The refusal is compared whole, so its leading and trailing spaces count and differ between
    // items; expect is one piece of text that the item's preview must contain.
    struct Case { const char* item; const char* title; const char* refusal; const char* expect; };
    const Case cases[] = {
        {"N12", "گزارش سرجمع كاركرد پزشكان", "  عدم مجوز ", "Dr B"},
        {"N21", "گزارش سرجمع كاركرد پزشكان", "  عدم مجوز ", "1,034.5679"},
        {"N41", "گزارش سرجمع كاركرد به تفكيك تاريخ", " عدم مجوز  ", "1403/05/03"},
        {"N51", "سرجمع  به تفكيك تاريخ", " عدم مجوز  ", "1,034.5678"},
        {"N71", "گزارش سرجمع تعدادي و ريالي مراجعات به تفكيك پزشك", " عدم مجوز ", "Dr A"},
        {"N81", "گزارش خلاصه خدمات به تفكيك کد ارتباط", " عدم مجوز ", "900,000,001,034.567"},
        {"N91", "گزارش خلاصه خدمات به تفكيك درمان", " عدم مجوز ", "service 7"},
        {"N101", "گزارش خلاصه خدمات به تفكيك درمان", " عدم مجوز ", "1403/05/10"},
        {"N11", "گزارش خلاصه خدمات", " عدم مجوزر ", "Dr B"},
        {"N13", "گزارش خلاصه خدمات", "   عدم مجوز ", "service 7"},
        {"N14", "گزارش خلاصه خدمات", "   عدم مجوز ", "reception"},
        {"N15", "سرجمع به تفكيك نوع بيمه", "  عدم مجوز ", "Tamin"},
        {"N16", "سرجمع نوع پرداختي", "  عدم مجوز ", "-200"},
        {"N17", "گزارش سرجمع به تفكيك بخش", " عدم مجوز ", "Dept Two"},
        {"N18", "گزارش سرجمع به تفكيك كاربر", " عدم مجوز ", "1,034.5679"},
        {"N19", "گزارش بيماران", "  عدم مجوز ", "Ali Rezaei"},
        {"N61", "گزارش سرجمع به تفكيك ماه", "  عدم مجوز ", "900,000,001,034.567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // One right governs every item in the table. It is taken away first, where the run must
        // give one message and no preview, and then granted for the same item.
        state.rights.insert("ab_view_sarjame_darman_print", 0);
        host.messages.clear();
        // Cleared per item, so that the single preview expected below can come from this item
        // alone.
        host.previews.clear();
        run(c.item);
        EXPECT_EQ(host.messages, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_TRUE(host.previews.isEmpty());
        state.rights.insert("ab_view_sarjame_darman_print", 1);
        run(c.item);
        ASSERT_EQ(host.previews.size(), 1);
        EXPECT_EQ(host.previews.back().title, QString::fromUtf8(c.title));
        EXPECT_TRUE(lastHtml().contains(QString::fromUtf8(c.expect))) << lastHtml().toStdString();
        EXPECT_TRUE(lastHtml().contains(QStringLiteral("درمانگاه نمونه")));
        EXPECT_FALSE(lastHtml().contains("777")) << "a line outside the month";
    }
    const reception::search::ReportFilter after = *reception::search::lastSearch(state);
    // The clause and its bound values are held apart, so both are compared: a changed date could
    // leave the clause text the same.
    EXPECT_EQ(after.conditions.andClause(), before.conditions.andClause());
    EXPECT_EQ(after.conditions.values(), before.conditions.values());
}

// The filter labels: those the search gave are printed, the rest stay hidden; the layout's
// fields come out in the PDF.
TEST_P(SummariesTest, FilterLabelsShowOnlyWhatTheSearchGave) {
    month();
    run("N12");
    const QString html = lastHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("تاريخ : 1403/05/01")));
    EXPECT_TRUE(html.contains(QStringLiteral("تا : 1403/05/31")));
    EXPECT_FALSE(html.contains(QStringLiteral("از كد")));
    EXPECT_FALSE(html.contains(QStringLiteral("كاربر :")));
    // The HTML checks do not show that a field fits the printed layout, so the same preview is
    // also rendered and its page text read back.
    const QString text = test::pageText(host.previews.back());
    ASSERT_FALSE(text.isEmpty());
    for (const char* field : {"Dr A", "Dr B", "1,034.5679", "1403/05/01", "1403/05/31"})
        EXPECT_TRUE(text.contains(field)) << field << "\n" << text.toStdString();
}

// Doctors and months offer their chart; departments always open theirs. The chart reads the
// summary's own rows in their order.
TEST_P(SummariesTest, ChartsFollowTheirSummariesOverTheSameRows) {
    month();
    // The monthly summary groups by code_mah, not by the date, so the column is set to agree with
    // the dates. The lines of month 6 lie outside the search and would show up as a second point
    // if the filter were dropped.
    db.exec("UPDATE morajeat SET code_mah=5 WHERE tarikh LIKE '1403/05/%'");
    db.exec("UPDATE morajeat SET code_mah=6 WHERE tarikh LIKE '1403/06/%'");
    answer = false;
    run("N12");
    EXPECT_EQ(questions, QStringList{QStringLiteral(" نمودار ايجاد گردد؟ ")});
    EXPECT_TRUE(charts.isEmpty());
    answer = true;
    run("N12");
    // Still one chart in all, since the first run was answered no and added none.
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(charts[0].filePrefix, "Nemodar_Pezeshkan_");
    // Ascending order puts Dr B's 1034.5679 ahead of the doctor with some 900 billion.
    ASSERT_EQ(charts[0].points.size(), 2);
    EXPECT_EQ(charts[0].points[0].label, "Dr B");   // the summary's order: by free price
    EXPECT_DOUBLE_EQ(charts[0].points[0].value, 1034.5679);
    EXPECT_EQ(charts[0].title, QStringList{QStringLiteral("  نمودار كاركرد پزشكان از تاريخ   1403/05/01  تا   1403/05/31")});

    // Emptied so that the next check sees the departments' run alone; the reply is still yes, and
    // only the missing question shows that the chart was not offered.
    questions.clear();
    run("N17");
    EXPECT_TRUE(questions.isEmpty());
    ASSERT_EQ(charts.size(), 2);
    EXPECT_EQ(charts[1].kind, reception::charts::ChartKind::Pie);
    EXPECT_EQ(charts[1].points[0].label, "Dept Two");

    run("N61");
    ASSERT_EQ(charts.size(), 3);
    EXPECT_EQ(charts[2].kind, reception::charts::ChartKind::Bars);
    ASSERT_EQ(charts[2].points.size(), 1) << "the month outside the search is not charted";
    EXPECT_EQ(charts[2].points[0].label, "5");
    // The month is 899999999999.9991 + 1034.5679 = 900000001034.5670. A chart point is a double,
    // so it is turned back into Money before the comparison.
    EXPECT_EQ(Money::fromDouble(charts[2].points[0].value), Money::parse("900000001034.567"));
}

// A search that finds nothing still previews the headings with zero totals, says nothing,
// and the departments' chart opens empty.
TEST_P(SummariesTest, NothingFoundStillPreviewsAndCharts) {
    // Only the search is made here, without the visits that month() brings in the other tests.
    searchMonth();
    run("N17");
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_TRUE(lastHtml().contains(QStringLiteral("گزارش سرجمع به تفكيك بخش")));
    EXPECT_TRUE(lastHtml().contains(QStringLiteral("درمانگاه نمونه")));
    ASSERT_EQ(charts.size(), 1);
    EXPECT_TRUE(charts[0].points.isEmpty());
    run("N11");
    // The second preview joins the first, as nothing was cleared: N11 previews an empty result
    // too.
    EXPECT_EQ(host.previews.size(), 2);
}

// The departments' work of a day reads the search's date, shift and user as its own
// conditions: the next summary still totals the whole searched month.
TEST_P(SummariesTest, DepartmentWorkOfADayLeavesTheSearchAlone) {
    month();
    // One refunded visit on the day, which the refunded count below must find.
    db.exec("UPDATE morajeat SET esterdad=1 WHERE code_morajeh=12");
    // The cash table is created here with placeholders for the id and money types, because their
    // SQL names depend on the engine.
    schema::ensureTable(db, "hesab_sandogh", {"id {ID}", "tarikh VARCHAR(10)", "code_shift INTEGER", "code_user INTEGER",
                                              "bed {MONEY}", "bes {MONEY}"});
    // Date, shift and user each have to match: the first two rows give 10.0001 + 20.0002 =
    // 30.0003, and the 99 of shift 2 must stay out.
    db.exec("INSERT INTO hesab_sandogh (tarikh, code_shift, code_user, bed, bes) VALUES"
            " ('1403/05/03',1,8,10.0001,0),('1403/05/03',1,8,20.0002,5),('1403/05/03',2,8,99,0)");
    // Only the params of the copied filter change; its conditions still span the month. That
    // difference is what lets the end of the test tell whether a summary read the day or the
    // month.
    reception::search::ReportFilter f = *reception::search::lastSearch(state);
    f.params.Tarikh_Az_Gozaresh = "1403/05/03";
    f.params.Code_Shift_Gozaresh = 1;
    f.params.Code_User_Gozaresh = 8;
    reception::search::publish(state, f);

    const DepartmentWork w = departmentWork(db, {"1403/05/03", 1, 8});
    ASSERT_EQ(w.departments.rowCount(), 1);
    EXPECT_EQ(w.departments.value(0, "name_bakhsh").toString(), "Dept Two");
    EXPECT_EQ(w.departments.value(0, "tedad_nobat").toLongLong(), 2);
    // The whole month gives Dr B 1034.5679, one ten-thousandth more, so a total taken over the
    // month would be caught.
    EXPECT_EQ(money(w.departments, 0, "s_bes"), Money::parse("1034.5678"));
    EXPECT_EQ(w.cashBed, Money::parse("30.0003"));
    EXPECT_EQ(w.refunded, 1);
    EXPECT_EQ(departmentWork(db, {"", 1, 8}).departments.rowCount(), 0) << "no date matches no line";

    run("N9");
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(lastHtml().contains("30.0003"));
    run("N12");
    EXPECT_TRUE(lastHtml().contains("899,999,999,999.9991")) << "the month, not the day";
}

// Payments taken at the cash desk are lines of the cash-desk service: their money is summed
// with the doctor's, but they are no services, and they fall in the month of their date.
TEST_P(SummariesTest, CashDeskPaymentsAreSummedButNeverCountedAsServices) {
    month();
    db.exec("UPDATE morajeat SET code_mah=5");
    set("settinga", "code_darman_daryaft_sandogh", 99);
    // The payments are dated by the program's date, so it must be set before they are recorded; it
    // puts them inside the searched month.
    state.Program_Tarikh = "1403/05/04";
    // The cash-desk service code has to be stored before the settings are loaded, since the
    // payments take it from them.
    reception::cashdesk::DeskSettings desk = reception::cashdesk::loadSettings(db);
    desk.prepayment = true;
    for (const char* amount : {"10", "20"}) {
        reception::cashdesk::Payment p;
        p.code_bimar = 100;
        p.code_pezeshk = 6;
        p.amount = Money::parse(amount);
        ASSERT_GT(reception::cashdesk::recordPayment(db, state, desk, p).code_morajeh, 0);
    }
    const Conditions f = reception::search::lastSearch(state)->conditions;

    const DataTable doctors = reception::reporttemplates::summary(db, f, reception::reporttemplates::Summary::Pezeshk);
    const int drB = rowOf(doctors, "code_pezeshk", 6);
    ASSERT_GE(drB, 0);
    EXPECT_EQ(doctors.value(drB, "tedad").toLongLong(), 3) << "Dr B's three service lines";
    // Dr B's 1034.5679 plus the two payments of 10 and 20; the money grows while the count above
    // stays at three.
    EXPECT_EQ(money(doctors, drB, "s_bes"), Money::parse("1064.5679"));

    const DataTable services = reception::reporttemplates::summary(db, f, reception::reporttemplates::Summary::Darman);
    struct Case { qint64 darman; qint64 count; };
    // Service 7 has nine lines of one doctor and three of Dr B, so 12. Service 99 must still have
    // its row, but with a count of 0.
    for (const Case& c : {Case{7, 12}, Case{99, 0}}) {
        SCOPED_TRACE(c.darman);
        const int r = rowOf(services, "code_darman", c.darman);
        ASSERT_GE(r, 0);
        EXPECT_EQ(services.value(r, "tedad_darman").toLongLong(), c.count);
    }

    const DoctorServices d = doctorServices(db, f);
    qint64 performed = 0;
    const DataTable b = d.servicesOf(rowOf(d.doctors, "code_pezeshk", 6));
    // Adds up all of Dr B's service rows, so a payment counted under any service would raise the
    // total above 3.
    for (int r = 0; r < b.rowCount(); ++r) performed += b.value(r, "tedad").toLongLong();
    EXPECT_EQ(performed, 3);

    // The reply is still no, so this run previews without a chart; the second run, answered yes,
    // opens it.
    run("N61");
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_EQ(charts.size(), 0);
    answer = true;
    run("N61");
    ASSERT_EQ(charts.size(), 1);
    ASSERT_EQ(charts[0].points.size(), 1) << "the payments are in their month, not in a month of their own";
    EXPECT_EQ(charts[0].points[0].label, "5");
}

}  // namespace
