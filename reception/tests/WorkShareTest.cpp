/*
 * Checks the share figures from the arithmetic up to the printed page: computeShares on bare
 * amounts, then the tables, then the lists as the preview host receives them. A list takes its
 * lines from the view, its persons from the search published in state and its laboratory charges
 * from hooks, which stand outside the fixture and are cleared after each test. Previews, messages
 * and opened folders pile up in host, so counts and last() depend on what the same test ran
 * before.
 */
#include "ReportMonthFixture.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/tests/PdfText.h"
#include "reception/admission/DeskMenu.h"
#include "reception/work_share/Shares.h"
#include "reception/work_share/WorkShareLists.h"
#include "reception/work_share/WorkShareMenu.h"
#include "core/state/Paths.h"
#include "reception/report_templates/TemplateGroups.h"
#include "reception/report_templates/Summaries.h"
#include "reception/report_templates/TemplateCommands.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::workshare;

namespace {

// Doctor 6 at 12.5 %, assistant 4 at 7.25 %; the doctor's month lines carry an insured part
// of 0.3333 each, and the laboratory holds one qualifying order per person beside orders that
// must not count (unfinished, without invoice, not posted, delivered outside the month,
// another doctor).
class WorkShareTest : public test::ReportMonthTest {
public:
    void SetUp() override {
        ReportMonthTest::SetUp();
        month();
        db.exec("UPDATE pezeshkan SET darsad=12.5 WHERE code_pezeshk=6");
        db.exec("UPDATE dastyaran SET darsad=7.25 WHERE code_dastyar=4");
        // Doctor 6 has three lines in the month, which makes the insured total 0.9999 in the
        // figures below.
        db.exec("UPDATE morajeat SET r_bimeh=0.3333 WHERE code_pezeshk=6");
    }
    // Dentistry keeps the laboratory and answers its charges; this test program does not link
    // it, so its answers for the month stand in: the doctor's orders delivered in the month,
    // the assistant's, the assistant's with any doctor, and per doctor by alarm date.
    void laboratory() {
        // The key is doctor, assistant, first and last day joined with slashes, and 0 stands for
        // nobody chosen. The three amounts differ, so a printed figure tells which persons the
        // caller passed.
        const QHash<QString, Money> charges{
            {"6/0/1403/05/01/1403/05/31", Money::parse("100.0003")},
            {"6/4/1403/05/01/1403/05/31", Money::parse("100.0001")},
            {"0/4/1403/05/01/1403/05/31", Money::parse("109.0001")},
        };
        // The charges are captured by value because the hook runs after this method has returned.
        // A combination not in the table reads as 0.
        modules::setHook(modules::hooknames::LabDeduction, [this, charges](AppState& s, const QVariantList& a) {
            // The callers hand over just a database, so the state that reaches the hook has to
            // point to that same one.
            EXPECT_EQ(s.db, &db);
            QStringList key;
            for (const QVariant& v : a) key << v.toString();
            return QVariant::fromValue(charges.value(key.join('/')));
        });
        // Any range but the whole month gives an empty table, so a caller that passes other days
        // loses the charges and fails its test.
        modules::setHook(modules::hooknames::LabByDoctor, [](AppState&, const QVariantList& a) {
            QHash<qint64, Money> perDoctor;
            if (a.value(0).toString() == "1403/05/01" && a.value(1).toString() == "1403/05/31")
                perDoctor = {{6, Money::parse("9.0002")}, {5, Money::parse("9")}};
            return QVariant::fromValue(perDoctor);
        });
    }
    // The hooks go first because one of them captures the fixture.
    void TearDown() override {
        modules::setHook(modules::hooknames::LabDeduction, {});
        modules::setHook(modules::hooknames::LabByDoctor, {});
        ReportMonthTest::TearDown();
    }
    // The window lists the doctor's lines of the month.
    reception::admission::DeskView view(reception::admission::DeskContext& ctx) {
        // The last search covers both doctors; the added condition narrows the list to doctor 6.
        // Functions that read the search itself and not the view still see the whole month, which
        // the date summary test relies on.
        reception::admission::DeskView v{ctx};
        v.listFilter = reception::search::lastSearch(state)->conditions;
        v.listFilter.add("m.code_pezeshk=?", {6});
        v.listOrder = reception::visit::ListOrder::ByDate;
        return v;
    }
    // Works on a copy of the search, so it has to be published again to take effect. The
    // conditions stay as they were; just the two chosen persons become 0.
    void chooseNobody() {
        auto f = *reception::search::lastSearch(state);
        f.params.Code_Pezeshk_Gozaresh = 0;
        f.params.Code_Dastyar_Gozaresh = 0;
        reception::search::publish(state, f);
    }
    // Gives empty text before the first preview, so a check for some content fails in the ordinary
    // way and does not read past the list.
    QString html() const { return host.previews.isEmpty() ? QString() : host.previews.last().html; }
};
CLINIC_ON_ENGINES(WorkShareTest);

// First case: 12.5 % of 1034.5679 is 129.3209875, kept as 129.321, and the payable is 12.5 % of
// 1034.5679 + 0.9999 - 100.0001 = 935.5677, kept as 116.946. The others cover an amount that
// rounds up to the smallest unit, a negative total, and a percentage of 0, where even the
// laboratory charge leaves nothing to deduct.
TEST_P(WorkShareTest, SharesAreExactWithAFractionalPercentage) {
    struct Case { double p; const char* paid; const char* insured; const char* lab; const char* paidShare;
                  const char* insuredShare; const char* payable; };
    const Case cases[] = {
        {12.5, "1034.5679", "0.9999", "100.0001", "129.321", "0.125", "116.946"},
        {33.33, "0.0003", "0", "0", "0.0001", "0", "0.0001"},
        {30, "-200", "0", "0", "-60", "0", "-60"},
        {0, "999", "1", "5", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        const ShareAmounts a = computeShares(c.p, Money::parse(c.paid), Money::parse(c.insured), Money::parse(c.lab));
        EXPECT_EQ(a.paidShare, Money::parse(c.paidShare)) << c.p;
        EXPECT_EQ(a.insuredShare, Money::parse(c.insuredShare)) << c.p;
        EXPECT_EQ(a.payable, Money::parse(c.payable)) << c.p;
    }
}

// The laboratory's charges are dentistry's figures (which orders count is its rule, tested
// with its orders); reception passes the person and the range, and reads 0 without dentistry.
TEST_P(WorkShareTest, LaboratoryChargesComeFromDentistry) {
    // Runs before laboratory(), while no hook is set, so it shows the fallback: zero for one
    // person, an empty table for all doctors.
    EXPECT_EQ(labDeduction(db, 6, 0, "1403/05/01", "1403/05/31"), Money()) << "no laboratory";
    EXPECT_TRUE(labByDoctor(db, "1403/05/01", "1403/05/31").isEmpty());
    laboratory();
    EXPECT_EQ(labDeduction(db, 6, 0, "1403/05/01", "1403/05/31"), Money::parse("100.0003"));
    EXPECT_EQ(labDeduction(db, 0, 4, "1403/05/01", "1403/05/31"), Money::parse("109.0001"));
    EXPECT_EQ(labByDoctor(db, "1403/05/01", "1403/05/31").value(6), Money::parse("9.0002"));
}

TEST_P(WorkShareTest, DoctorsListPrintsTheListedLinesAndTheirShareLessLaboratory) {
    laboratory();
    auto ctx = desk();
    auto v = view(ctx);
    doctorShareList(v);
    ASSERT_EQ(host.previews.size(), 1);
    const QString h = html();
    // This list groups the thousands, while the assistant's list below prints the same total
    // without separators.
    EXPECT_TRUE(h.contains("1,034.5679")) << "paid total of the listed lines";
    EXPECT_TRUE(h.contains("129.321")) << "12.5 % of the paid";
    EXPECT_TRUE(h.contains("0.125")) << "12.5 % of the insured";
    // The sum is 1034.5679 + 0.9999 - 100.0003 = 935.5675, and its share 116.9459375 is rounded
    // once, to 116.9459. Adding the separately rounded shares would give 129.321 + 0.125 - 12.5 =
    // 116.946, so the last digit guards the order of rounding.
    EXPECT_TRUE(h.contains("116.9459")) << "12.5 % of (insured + paid - laboratory)";
    EXPECT_TRUE(h.contains("100.0003"));
    EXPECT_TRUE(h.contains(QStringLiteral("مهر و امضاي پزشك")));
    // Doctor 5's amount is in the month but not in the view's filter.
    EXPECT_FALSE(h.contains("99,999,999,999.9999")) << "another doctor's line is not listed";
    EXPECT_TRUE(host.messages.last().endsWith("100.0003"));

    // The assistant's list: its own percentage and laboratory, amounts plain.
    assistantShareList(v);
    ASSERT_EQ(host.previews.size(), 2);
    const QString a = html();
    EXPECT_TRUE(a.contains("75.0062")) << "7.25 % of 1034.5679";
    // The charge 100.0001 is the one kept for doctor 6 together with assistant 4. With the
    // assistant alone it would be 109.0001 and the payable 67.1762, so this figure also proves
    // that the chosen doctor is passed on.
    EXPECT_TRUE(a.contains("67.8287")) << "7.25 % of (1034.5679 + 0.9999 - 100.0001)";
    EXPECT_TRUE(a.contains(QStringLiteral("مهر و امضاي دستيار")));
    EXPECT_TRUE(a.contains("1034.5679")) << "plain, not grouped";
}

// The laboratory message of both lists gives the amount plain, as typed into the orders.
TEST_P(WorkShareTest, LaboratoryMessageShowsThePlainAmount) {
    // Answers the same for any person and range, with an amount above a thousand, so that a
    // grouped text would show its comma.
    modules::setHook(modules::hooknames::LabDeduction, [](AppState&, const QVariantList&) {
        return QVariant::fromValue(Money::parse("12345.5"));
    });
    auto ctx = desk();
    auto v = view(ctx);
    doctorShareList(v);
    ASSERT_FALSE(host.messages.isEmpty());
    // The whole text is compared, so the spaces and the colon of the message count too.
    EXPECT_EQ(host.messages.last(), QStringLiteral("  مبلغ موارد لابراتواري در محدوده تاريخ تحويل اتمام شده داراي شماره فاكتور و ثبت سند شده :") +
                                        Money::parse("12345.5").toPlainText());
    EXPECT_FALSE(host.messages.last().contains(','));
}

// Each list refuses without the right, and without the person chosen in the search it shows
// its advice and prints nothing.
TEST_P(WorkShareTest, ListsRefuseWithoutRightOrChosenPerson) {
    auto ctx = desk();
    auto v = view(ctx);
    // The texts differ from list to list in their spaces and full stops, so each case carries its
    // own pair.
    struct Case { const char* name; std::function<void(reception::admission::DeskView&)> run; QString refusal; QString advice; };
    const Case cases[] = {
        {"N192", doctorShareList, " عدم مجوز ", "  .لطفا\" جهت اجراي اين قسمت محدوده تاريخ و پزشك انتخاب شود "},
        {"N212", assistantShareList, " عدم مجوز ",
         ".  لطفا\" جهت اجراي صحيح اين قسمت محدوده تاريخ ، دستيار و در صورت نياز پزشك انتخاب شود  "},
        {"N222", [](reception::admission::DeskView& x) { doctorDepartmentList(x, [](const QString&) { return true; }); },
         "  عدم مجوز ", "  .لطفا\" جهت اجراي اين قسمت محدوده تاريخ و پزشك انتخاب شود "},
        {"N231", assistantDepartmentList, " عدم مجوز ", " . لطفا\" جهت اجراي اين قسمت محدوده تاريخ و دستيار انتخاب شود "},
    };
    // An entry with the value 0 counts as no right. Both persons are still chosen here, so the
    // refusal can have no other cause.
    state.rights.insert("ab_view_sarjame_darman_print", 0);
    for (const Case& c : cases) {
        host.messages.clear();
        c.run(v);
        // Comparing the complete list also proves that no advice follows the refusal.
        EXPECT_EQ(host.messages, QStringList{c.refusal}) << c.name;
    }
    // With the right back and the persons gone, the advice is what remains to be shown.
    state.rights.insert("ab_view_sarjame_darman_print", 1);
    chooseNobody();
    for (const Case& c : cases) {
        host.messages.clear();
        c.run(v);
        EXPECT_EQ(host.messages, QStringList{c.advice}) << c.name;
    }
    EXPECT_TRUE(host.previews.isEmpty());
    // The department list's question is answered yes above, so a run that got as far as the
    // workbook would have left a folder here.
    EXPECT_TRUE(host.folders.isEmpty());
}

TEST_P(WorkShareTest, DepartmentSharesComeFromTheSearchWithEachDepartmentsPercentage) {
    // Three departments test three things: large amounts, a fractional percentage, and a
    // department in which the month has no lines.
    db.exec("INSERT INTO pezeshkan_darsad_bakhsh (code_pezeshk, code_bakhsh, darsad) VALUES (6,1,10.5),(6,2,33.33),(6,3,50)");
    // Another doctor's percentage for department 2; were it picked up, the row count or the share
    // of that department would be wrong.
    db.exec("INSERT INTO pezeshkan_darsad_bakhsh (code_pezeshk, code_bakhsh, darsad) VALUES (5,2,99)");
    const auto f = reception::search::lastSearch(state)->conditions;
    const DataTable t = departmentShares(db, f, Person::Doctor, 6);
    ASSERT_EQ(t.rowCount(), 3);
    // Rows are looked up by department code, so the checks do not depend on the order of the
    // table.
    const int one = rowOf(t, "code_bakhsh", 1), two = rowOf(t, "code_bakhsh", 2), three = rowOf(t, "code_bakhsh", 3);
    // These are doctor 5's nine lines. The person given to departmentShares picks the departments
    // and percentages, while the visits summed are those of the search conditions, which do not
    // name doctor 6.
    EXPECT_EQ(money(t, one, "r_bes"), Money::parse("899999999999.9991"));
    EXPECT_EQ(money(t, one, "r_bes_darsad"), Money::parse("94499999999.9999"));   // 10.5 % of it, rounded
    EXPECT_EQ(t.value(one, "name_bakhsh").toString(), "Dept One");
    EXPECT_EQ(money(t, two, "r_bes"), Money::parse("1034.5679"));
    // 33.33 % of 1034.5679 is 344.82148107, rounded to four decimals.
    EXPECT_EQ(money(t, two, "r_bes_darsad"), Money::parse("344.8215"));
    EXPECT_EQ(money(t, two, "r_bimeh_darsad"), Money::parse("0.3333"));             // 33.33 % of 0.9999
    EXPECT_EQ(t.value(two, "tedad_darman").toLongLong(), 3);
    EXPECT_EQ(money(t, three, "r_bes"), Money()) << "a department without lines prints zeros";
    // Nothing is written back into the percentages.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pezeshkan_darsad_bakhsh WHERE COALESCE(r_bes,0) <> 0"
                    " OR COALESCE(r_bes_darsad,0) <> 0"), 0);

    db.exec("INSERT INTO dastyaran_darsad_bakhsh (code_dastyar, code_bakhsh, darsad, r_pezeshk) VALUES (4,2,7.25,12.5)");
    const DataTable d = departmentShares(db, f, Person::Assistant, 4);
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(money(d, 0, "r_bes_darsad"), Money::parse("75.0062"));
    // "سهم پزشك" is the stored figure of the assistant's department row, not the visits' sum.
    EXPECT_EQ(money(d, 0, "r_pezeshk"), Money::parse("12.5"));
}

TEST_P(WorkShareTest, DepartmentListOffersItsWorkbookAndSaysWhenTheDoctorHasNoDepartments) {
    auto ctx = desk();
    auto v = view(ctx);
    QStringList asked;
    // The question is recorded and answered no, so this run prints but writes no workbook.
    doctorDepartmentList(v, [&](const QString& q) { asked << q; return false; });
    EXPECT_TRUE(host.messages.contains(" Table  pezeshkan_darsad_bakhsh is  empty !"));
    EXPECT_EQ(host.previews.size(), 1) << "the empty list still prints";
    EXPECT_EQ(asked, QStringList{" Export To Excel ? "});
    EXPECT_TRUE(host.folders.isEmpty());

    db.exec("INSERT INTO pezeshkan_darsad_bakhsh (code_pezeshk, code_bakhsh, darsad) VALUES (6,2,33.33)");
    doctorDepartmentList(v, [](const QString&) { return true; });
    EXPECT_TRUE(html().contains("344.8215"));
    // The total adds the two rounded shares: 344.8215 + 0.3333 = 345.1548. Taking 33.33 % of the
    // combined 1035.5678 would give 345.1547, so the printed parts always add up to the printed
    // total here.
    EXPECT_TRUE(html().contains(QStringLiteral("جمع کلی</b> : 345.1548")));
    // One folder from two runs: the one answered yes.
    ASSERT_EQ(host.folders.size(), 1);
    EXPECT_TRUE(host.folders[0].contains("Export/pezeshkan_darsad_bakhsh/"));
    const QStringList files = QDir(host.folders[0]).entryList({"_pezeshkan_darsad_bakhsh_*.xlsx"});
    EXPECT_EQ(files.size(), 1);

    // The assistant's list prints silently when the assistant has no departments.
    host.messages.clear();
    assistantDepartmentList(v);
    EXPECT_EQ(host.messages.size(), 1) << "only the advice";
    // The third preview, after the doctor's empty list and his filled one.
    EXPECT_EQ(host.previews.size(), 3);
    // Its code column is the assistant's, the doctor's list's the department's.
    EXPECT_TRUE(html().contains(QStringLiteral("كد دستيار")));
    EXPECT_FALSE(html().contains(QStringLiteral("كد بخش")));
    EXPECT_TRUE(host.previews[1].html.contains(QStringLiteral("كد بخش")));
}

// The summary of doctors (row 17) and its desktop copy deduct the laboratory orders delivered
// in the period; the workbook keeps the alarm date.
TEST_P(WorkShareTest, DoctorsSummaryReadsTheLaboratoryByDeliveryDate) {
    // The third argument chooses the date that counts: true asks for orders by delivery and gets
    // 55.5, while false or a missing argument means the alarm date and gets 9.0002. The two
    // amounts show which way each caller asked.
    modules::setHook(modules::hooknames::LabByDoctor, [](AppState&, const QVariantList& a) {
        QHash<qint64, Money> perDoctor;
        if (a.value(0).toString() == "1403/05/01" && a.value(1).toString() == "1403/05/31")
            perDoctor = {{6, Money::parse(a.value(2).toBool() ? "55.5" : "9.0002")}};
        return QVariant::fromValue(perDoctor);
    });
    const auto f = reception::search::lastSearch(state)->conditions;
    const DataTable t = reception::reporttemplates::doctorsWorkShareWithLab(db, f, "1403/05/01", "1403/05/31");
    EXPECT_EQ(money(t, rowOf(t, "code_pezeshk", 6), "s_labratvar"), Money::parse("55.5"));
    // A doctor absent from the laboratory's answer gets 0, not a missing value.
    EXPECT_EQ(money(t, rowOf(t, "code_pezeshk", 5), "s_labratvar"), Money());
    const report::ReportData d =
        reception::reporttemplates::groupData(db, state, {}, *reception::reporttemplates::groupByNumber(17), nullptr);
    const QVariantList rows = d.values().value("DB_Karkerd_pezeshk").toList();
    // Without this flag the test would pass when doctor 6 is not in the list at all, since the
    // comparison inside the loop would never run.
    bool seen = false;
    for (const QVariant& r : rows)
        if (r.toMap().value("code_pezeshk").toString() == "6") {
            seen = true;
            EXPECT_EQ(r.toMap().value("s_labratvar").toString(), Money::parse("55.5").toDisplayText());
        }
    EXPECT_TRUE(seen);
    // The same conditions and days as above, yet the alarm date's figure, because the workbook
    // asks in its own way.
    const DataTable w = doctorsWork(db, f, "1403/05/01", "1403/05/31");
    EXPECT_EQ(money(w, rowOf(w, "code_pezeshk", 6), "s_labratvar"), Money::parse("9.0002"));
}

TEST_P(WorkShareTest, DoctorsWorkbookCarriesPercentagesAndLaboratory) {
    laboratory();
    const DataTable t = doctorsWork(db, reception::search::lastSearch(state)->conditions, "1403/05/01", "1403/05/31");
    // Names and order are both compared, so a column added, dropped or moved shows up here.
    EXPECT_EQ(t.fields(), (QStringList{"code_pezeshk", "daryafti", "bimeh", "takhfif", "takhfif_p", "darsad",
                                       "darsad_naghd", "darsad_bimeh", "s_labratvar"}));
    const int six = rowOf(t, "code_pezeshk", 6), five = rowOf(t, "code_pezeshk", 5);
    EXPECT_EQ(money(t, six, "daryafti"), Money::parse("1034.5679"));
    EXPECT_EQ(money(t, six, "bimeh"), Money::parse("0.9999"));
    EXPECT_EQ(t.value(six, "darsad").toDouble(), 12.5);
    EXPECT_EQ(money(t, six, "s_labratvar"), Money::parse("9.0002"));
    EXPECT_EQ(money(t, five, "s_labratvar"), Money::parse("9"));

    auto ctx = desk();
    auto v = view(ctx);
    // The path comes back as the result, and an empty one would mean that no workbook was written.
    const QString file = exportDoctorsWork(v);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(file.contains("/Export/Morajeat_Karkerd_Pezeshk/"));
    EXPECT_TRUE(QFileInfo::exists(file));
    // The folder opened for the user is the one that holds the returned file.
    EXPECT_EQ(host.folders, QStringList{QFileInfo(file).absolutePath()});
}

TEST_P(WorkShareTest, DateSummaryAddsTheChosenDoctorsShareBlock) {
    auto ctx = desk();
    auto v = view(ctx);
    // The search of the whole month with doctor 6 chosen but not as a condition: the block
    // works on the totals the summary prints.
    dateSummary(v);
    ASSERT_EQ(host.previews.size(), 1);
    const QString h = html();
    EXPECT_TRUE(h.contains(QStringLiteral("گزارش سرجمع كاركرد به تفكيك تاريخ")));
    // Doctor 5's 899999999999.9991 plus doctor 6's 1034.5679, with the closing zero dropped. The
    // view is limited to doctor 6, so this total shows that the summary follows the search and not
    // the view's filter.
    EXPECT_TRUE(h.contains("900,000,001,034.567")) << "paid total of the month";
    EXPECT_TRUE(h.contains("112,500,000,129.3209")) << "12.5 % of it";
    // This sign serves as the mark of the share block; the checks below look for its absence.
    EXPECT_TRUE(h.contains(QStringLiteral("%=")));

    // A doctor missing from the doctors gets the message and the totals alone.
    auto f = *reception::search::lastSearch(state);
    // The code exists in no doctor's row. The changed copy must be published before the summary
    // can see it.
    f.params.Code_Pezeshk_Gozaresh = 77;
    reception::search::publish(state, f);
    dateSummary(v);
    EXPECT_TRUE(host.messages.contains(QStringLiteral(" شماره دکتر  پیدا نشد  ")));
    EXPECT_FALSE(html().contains(QStringLiteral("%=")));
    chooseNobody();
    // Emptied so that the message about the unknown doctor does not count against the run with
    // nobody chosen, which has to stay silent.
    host.messages.clear();
    dateSummary(v);
    EXPECT_FALSE(html().contains(QStringLiteral("%=")));
    EXPECT_TRUE(host.messages.isEmpty());
}

// The share block reaches the printed page.
TEST_P(WorkShareTest, ShareBlockPrintsOnThePage) {
    // laboratory() is not called in this test, so the deduction is 0 and the payable is 12.5 % of
    // 1034.5679 + 0.9999, that is 129.445975, printed as 129.446.
    auto ctx = desk();
    auto v = view(ctx);
    doctorShareList(v);
    ASSERT_EQ(host.previews.size(), 1);
    // Reads the text of the laid-out page, which can lack something the HTML holds.
    const QString text = test::pageText(host.previews[0]);
    EXPECT_TRUE(text.contains("129.321")) << text.toStdString();
    EXPECT_TRUE(text.contains("129.446")) << "payable without laboratory: 12.5 % of 1035.5678";
}

TEST_P(WorkShareTest, ItemsSitInTheirMenus) {
    // The entries have to be registered before they can be found by name.
    registerWorkShare();
    struct Case { const char* name; const char* menu; const char* caption; int order; };
    const Case cases[] = {
        {"N192", reception::admission::deskmenus::ListQR, "ليست درصد كاركرد پزشك", 19},
        {"N231", reception::admission::deskmenus::ListQR, "ليست درصد كاركرد دستيار بر اساس بخشها", 23},
        {"N31", reception::admission::deskmenus::SarjamQR, "سرجمع  به تفكيك تاريخ", 3},
    };
    for (const Case& c : cases) {
        const auto* item = reception::admission::findDeskMenuItem(c.name);
        // Stops at a missing entry, since the checks after it read through the pointer.
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->menu, c.menu);
        EXPECT_EQ(item->caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(item->order, c.order);
    }
    const auto* x = reception::admission::findDeskMenuItem("ExporttoExecl1");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->subMenu, reception::reporttemplates::groupByNumber(17)->caption) << "beside the template entry's own items";
}

}  // namespace
