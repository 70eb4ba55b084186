#include "core/tests/PdfText.h"
#include "ReportMonthFixture.h"
#include "reception/report_templates_ui/ReportMenus.h"
#include "reception/search/SearchStore.h"
#include "reception/report_templates/DataSets.h"
#include "reception/report_templates/Summaries.h"
#include "reception/report_templates/TemplateCommands.h"
#include "core/report/ReportTemplates.h"
#include "core/desktop_db/DesktopExport.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::reporttemplates;

namespace {

using ReportTemplatesTest = test::ReportMonthTest;
CLINIC_ON_ENGINES(ReportTemplatesTest);

// Every summary groups the filter's lines, names its groups and sums to the last
// ten-thousandth, the same on both engines.
TEST_P(ReportTemplatesTest, SummariesGroupTheSearchsLinesWithExactSums) {
    month();
    const auto f = reception::search::lastSearch(state)->conditions;
    struct Case { Summary kind; const char* key; QVariant code; const char* name; const char* nameField;
                  qint64 count; const char* sum; const char* sumField; };
    const Case cases[] = {
        {Summary::Bakhsh, "code_bakhsh", 1, "Dept One", "name_bakhsh", 9, "899999999999.9991", "s_bes"},
        {Summary::Bakhsh, "code_bakhsh", 2, "Dept Two", "name_bakhsh", 3, "1034.5679", "s_bes"},
        {Summary::Pezeshk, "code_pezeshk", 6, "Dr B", "name_pezeshk", 3, "1034.5679", "s_azad"},
        {Summary::User, "code_user_insert", 8, "", "name_user", 3, "1034.5679", "s_bed"},
        {Summary::Bimar, "code_bimar", 100, "Ali Rezaei", "name_bimar", 6, "499999999999.9996", "s_r_bes"},
        {Summary::Dastyar, "code_dastyar", 4, "Asst", "name_dastyar", 2, "1234.5679", "s_bes"},
        {Summary::Tarikh, "tarikh", "1403/05/03", "", "tarikh", 2, "1034.5678", "s_bimeh_bes"},
        {Summary::Bimeh, "code_bimeh", 2, "Tamin", "name_bimeh", 12, "900000001034.567", "s_bes"},
    };
    for (const Case& c : cases) {
        const DataTable t = summary(db, f, c.kind);
        const int r = rowOf(t, c.key, c.code);
        ASSERT_GE(r, 0) << dataSetName(c.kind).toStdString();
        if (*c.name) {
            EXPECT_EQ(t.value(r, c.nameField).toString(), c.name) << dataSetName(c.kind).toStdString();
        }
        EXPECT_EQ(t.value(r, "tedad").toLongLong(), c.count) << dataSetName(c.kind).toStdString();
        EXPECT_EQ(money(t, r, c.sumField), Money::parse(c.sum)) << dataSetName(c.kind).toStdString();
    }
    const DataTable depts = summary(db, f, Summary::Bakhsh);
    EXPECT_EQ(depts.value(rowOf(depts, "code_bakhsh", 1), "tedad_bimar").toLongLong(), 2) << "each patient once";
    const DataTable users = summary(db, f, Summary::User);
    const int u = rowOf(users, "code_user_insert", 8);
    EXPECT_EQ(users.value(u, "t_bargashti").toLongLong(), 1);
    EXPECT_EQ(money(users, u, "r_bargashti"), Money::parse("-200"));
    const DataTable share = doctorsWorkShare(db, f);
    const int d = rowOf(share, "code_pezeshk", 6);
    EXPECT_EQ(money(share, d, "daryafti"), Money::parse("1034.5679"));
    EXPECT_EQ(share.value(d, "darsad_naghd").toLongLong(), 20);
}

// A user's shift table marks each shift worked per date; another user's lines and dates
// outside the period do not count.
TEST_P(ReportTemplatesTest, ShiftTableMarksTheShiftsWorkedEachDay) {
    visit("1403/05/02", 1, 5, 100, "1", 3, 1);
    visit("1403/05/02", 1, 5, 100, "1", 3, 3);
    visit("1403/05/02", 1, 5, 100, "1", 3, 3);
    visit("1403/05/03", 1, 5, 100, "1", 3, 1);
    visit("1403/05/03", 1, 5, 100, "1", 8, 2);
    visit("1403/06/01", 1, 5, 100, "1", 3, 4);
    const DataTable t = shiftTable(db, "1403/05/01", "1403/05/31", ShiftPerson::User, 3);
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.row(0), (QVariantList{"1403/05/02", 1, 0, 1, 0}));
    EXPECT_EQ(t.row(1), (QVariantList{"1403/05/03", 1, 0, 0, 0}));
}

// Each group's shipped template shows on a new installation with its own data by name,
// and the search's filter is the same afterwards.
TEST_P(ReportTemplatesTest, EveryGroupShowsItsShippedTemplate) {
    month();
    state.Program_Tarikh = "1403/06/10";
    visit("1403/06/10", 1, 5, 100, "50", 3, 1, 1, 0, 1);   // today, after the month, marked for printing
    state.rights.insert("ab_edit_fastreport", 1);
    const auto before = *reception::search::lastSearch(state);
    const CurrentRow row{100, 5, 100};
    QStringList asked;
    desktop_db::setHostAsk([&](const QString& q) { asked << q; return false; });
    for (const TemplateGroup& g : templateGroups()) {
        host.previews.clear();
        host.messages.clear();
        EXPECT_EQ(runGroup(db, state, row, g.number, Action::Show), Result::Shown)
            << g.number << " " << host.messages.join('|').toStdString();
        ASSERT_EQ(host.previews.size(), 1) << g.number;
        EXPECT_TRUE(host.previews[0].html.contains(QStringLiteral("درمانگاه نمونه"))) << g.number;
    }
    desktop_db::setHostAsk({});
    // Only the doctors' work share goes on to offer its desktop copy.
    EXPECT_EQ(asked, QStringList{desktop_db::msg::ExportQuestion});
    const auto after = *reception::search::lastSearch(state);
    EXPECT_EQ(after.conditions.andClause(), before.conditions.andClause());
    EXPECT_EQ(after.conditions.values(), before.conditions.values());
    EXPECT_EQ(after.params.Tarikh_Az_Gozaresh, before.params.Tarikh_Az_Gozaresh);

    struct Named { int group; QStringList texts; };
    const Named named[] = {
        {13, {"Dept One", "899,999,999,999.9991", "1403/05/01"}},
        {14, {"Dr B", "1,034.5679"}},
        {22, {"1403/05/02"}},
        {1, {"Ali", "50"}},
        {7, {"1,234.5678"}},   // a payment-kind memo: kind 3's paid total of the list
    };
    for (const Named& n : named) {
        host.previews.clear();
        runGroup(db, state, row, n.group, Action::Show);
        ASSERT_EQ(host.previews.size(), 1) << n.group;
        for (const QString& text : n.texts)
            EXPECT_TRUE(host.previews[0].html.contains(text)) << n.group << " " << text.toStdString();
    }
}

// The shipped templates write PDF files that carry their groups' names and exact sums.
TEST_P(ReportTemplatesTest, ShippedTemplatesWritePdfsWithTheirFields) {
    month();
    QTemporaryDir out;
    struct Case { int group; QStringList words; };
    const Case cases[] = {
        {13, {"Dept One", "899,999,999,999.9991"}},
        {20, {"Ali Rezaei", "499,999,999,999.9996"}},
        {22, {"1403/05/02"}},
    };
    for (const Case& c : cases) {
        const TemplateGroup& g = *groupByNumber(c.group);
        const QString pdf = out.filePath(QStringLiteral("group%1.pdf").arg(c.group));
        ASSERT_EQ(report::writeReportPdf(report::templatePath(g.relative), groupData(db, state, {}, g, nullptr), pdf),
                  report::Outcome::PdfWritten);
        ASSERT_GT(QFileInfo(pdf).size(), 1000);
        const QString text = test::pdfFileText(pdf);
        for (const QString& w : c.words) EXPECT_TRUE(text.contains(w)) << c.group << " " << w.toStdString();
    }
}

// The memos of list 1 take the first five payment kinds in code order; the rest are empty.
TEST_P(ReportTemplatesTest, ListOneFillsFivePaymentKindSlots) {
    for (qint64 pay : {3, 1, 2}) visit("1403/05/02", 1, 5, 100, "10", 3, 1, pay);
    searchMonth();
    QString refusal;
    const auto d = groupData(db, state, {}, *groupByNumber(7), &refusal).values();
    EXPECT_EQ(d.value("M_Tedad_Pay_3").toString(), "1");
    EXPECT_EQ(d.value("M_S_Bes_Pay_1").toString(), "10");
    EXPECT_EQ(d.value("M_Name_Pay_4").toString(), "");
    EXPECT_EQ(d.value("M_S_Bes_Pay_5").toString(), "");
    for (qint64 pay : {4, 5, 6, 7}) visit("1403/05/02", 1, 5, 100, "10", 3, 1, pay);
    const auto seven = groupData(db, state, {}, *groupByNumber(7), &refusal).values();
    EXPECT_EQ(seven.value("M_Tedad_Pay_5").toString(), "1");
    EXPECT_FALSE(seven.contains("M_Tedad_Pay_6"));
}

// After a search has handed its day over, the templates print the slots of this desk's row,
// not a count of their own; before any search the listed lines' payment kinds stand in.
TEST_P(ReportTemplatesTest, FilterSlotsComeFromTheSearchsHandOver) {
    visit("1403/05/02", 1, 5, 100, "10", 3, 1, 1);
    reception::search::ReportFilter f;
    f.conditions.add("m.tarikh BETWEEN ? AND ?", {"1403/05/01", "1403/05/31"});
    EXPECT_EQ(reception::reporttemplates::filterSummary(db, state, f).value(0, "name_pay_0").toString().isEmpty(), false);
    reception::search::clearFilterRow(db, state);
    db.exec("UPDATE morajeat_filter SET tarikh_from='1403/05/02', name_pay_11=' بیمه ', r_pay_11=?"
            " WHERE program_code_user=? AND computer_name=?",
            {Money::parse("777.5").toVariant(), state.Program_Code_User, state.Computer_Name});
    const DataTable t = reception::reporttemplates::filterSummary(db, state, f);
    EXPECT_EQ(t.value(0, "name_pay_11").toString(), " بیمه ");
    EXPECT_EQ(Money::fromVariant(t.value(0, "r_pay_11")), Money::parse("777.5"));
    EXPECT_TRUE(t.value(0, "name_pay_0").toString().isEmpty()) << "only the row's slots";
}

// Guards refuse before any data is built, each with its own words; the receipts refuse
// without a patient or without marked lines.
TEST_P(ReportTemplatesTest, GuardsAndEmptyDataRefuseWithTheirMessages) {
    reception::search::ReportFilter noDates;
    noDates.conditions.add("m.code_bimar=?", {100});
    reception::search::publish(state, noDates);
    state.rights.remove("ab_view_sarjame_darman_print");
    struct Case { int group; Action action; const char* message; };
    const Case cases[] = {
        {13, Action::Show, " عدم مجوز "},
        {16, Action::Design, "  عدم مجوز "},
        {21, Action::Show, nullptr},   // refused silently
        {8, Action::Design, "no permission"},
        {27, Action::Design, "No permission"},
        {28, Action::Show, " لطفا محدوده تاریخ انتخاب شود "},
        {24, Action::Show, "  لطفا محدوده تاریخ مشخص شود   "},
        {26, Action::Show, ". لطفا تاریخ روز مشخص شود  "},
        {22, Action::Show, " لطفا محدوده تاریخ و کاربر انتخاب شود  "},
        {23, Action::Show, " لطفا محدوده تاریخ و دستیار انتخاب شود   "},
        {1, Action::Print, "  بيمار انتخاب نشده است  "},
        {2, Action::Show, "  بيمار انتخاب نشده است  "},
    };
    for (const Case& c : cases) {
        host.messages.clear();
        EXPECT_EQ(runGroup(db, state, {}, c.group, c.action), Result::Refused) << c.group;
        EXPECT_EQ(host.messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.group;
    }
    host.messages.clear();
    visit("1403/05/10", 1, 5, 100, "5");   // today, not marked
    EXPECT_EQ(runGroup(db, state, {100, 5, 100}, 2, Action::Show), Result::Refused);
    EXPECT_EQ(host.messages, QStringList{noMarkedLinesMessage()});
    EXPECT_TRUE(host.previews.isEmpty());

    // The receipts print stored lines only: while a line is being typed at the desk each of
    // them asks for the save first, even with lines to print.
    db.exec("UPDATE morajeat SET select_print=1");
    const CurrentRow typing{100, 5, 100, true};
    for (const auto& [group, action] : {std::pair{1, Action::Print}, std::pair{1, Action::Show}, std::pair{2, Action::Show},
                                        std::pair{3, Action::Show}, std::pair{4, Action::Show}, std::pair{5, Action::Show}}) {
        host.messages.clear();
        EXPECT_EQ(runGroup(db, state, typing, group, action), Result::Refused) << group;
        EXPECT_EQ(host.messages, QStringList{QString::fromUtf8(".  لطفا قبل از چاپ رکورد مورد نظر ذخیره شود ")}) << group;
    }
    EXPECT_TRUE(host.previews.isEmpty());
    EXPECT_TRUE(host.prints.isEmpty());
    EXPECT_EQ(runGroup(db, state, {100, 5, 100}, 3, Action::Show), Result::Shown) << "saved, the same receipt shows";
}

// A user's copy wins over the shipped template; with neither, each route names the file it
// looked for in its own words; Target opens the user's folder with a copy to edit.
TEST_P(ReportTemplatesTest, UserCopyWinsAndMissingTemplatesAreNamed) {
    month();
    const QString relative = groupByNumber(13)->relative;
    const QString user = report::userCopyPath(relative);
    QDir().mkpath(QFileInfo(user).absolutePath());
    QFile f(user);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>MINE {{#SarJame_Be_Tafkik_Bakhsh}}[{{name_bakhsh}}]{{/SarJame_Be_Tafkik_Bakhsh}}</body></html>");
    f.close();
    EXPECT_EQ(runGroup(db, state, {}, 13, Action::Show), Result::Shown);
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews[0].html.contains("MINE [Dept One][Dept Two]") ||
                host.previews[0].html.contains("MINE [Dept Two][Dept One]"));

    EXPECT_EQ(runGroup(db, state, {}, 14, Action::Target), Result::FolderShown);
    EXPECT_EQ(host.folders.last(), QFileInfo(report::userCopyPath(groupByNumber(14)->relative)).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(report::userCopyPath(groupByNumber(14)->relative)));
    EXPECT_EQ(runGroup(db, state, {}, 2, Action::Target), Result::Nothing);

    QTemporaryDir none;
    qputenv("CLINIC_REPORTS", none.path().toUtf8());
    host.messages.clear();
    state.rights.insert("ab_edit_fastreport", 1);
    EXPECT_EQ(runGroup(db, state, {}, 11, Action::Design), Result::Missing);   // a group's own report
    EXPECT_EQ(runGroup(db, state, {}, 12, Action::Show), Result::Missing);         // shared
    qunsetenv("CLINIC_REPORTS");
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_EQ(host.messages[0], " There is no file  :  " + report::userCopyPath(groupByNumber(11)->relative));
    EXPECT_TRUE(host.messages[1].startsWith(" No File : "));
    EXPECT_TRUE(host.messages[1].endsWith("reception/morajeat/sarjam/FR_Morajeat_Sarjam_code_ertebat.html"));
}

// The doctors' work share offers its desktop copy after its preview and after the missing
// template's message alike.
TEST_P(ReportTemplatesTest, DoctorsWorkShareOffersTheDesktopCopyInEveryCase) {
    month();
    const int group = 17;
    ASSERT_EQ(groupByNumber(group)->data, GroupData::DoctorsWorkShare);
    QStringList asked;
    desktop_db::setHostAsk([&](const QString& q) { asked << q; return false; });
    EXPECT_EQ(runGroup(db, state, {}, group, Action::Show), Result::Shown);
    QTemporaryDir none;
    qputenv("CLINIC_REPORTS", none.path().toUtf8());
    EXPECT_EQ(runGroup(db, state, {}, group, Action::Show), Result::Missing);
    qunsetenv("CLINIC_REPORTS");
    desktop_db::setHostAsk({});
    EXPECT_EQ(asked, (QStringList{desktop_db::msg::ExportQuestion, desktop_db::msg::ExportQuestion}));
}

// The admission window's pop-up reaches every group under its menu with its own items, and
// the items run on the row as it is when chosen.
TEST_P(ReportTemplatesTest, PopupMenuOffersEachGroupsItems) {
    month();
    QMenu menu;
    qint64 patient = 0;
    addReportMenus(menu, nullptr, db, state, [&] { return CurrentRow{patient, 0, patient}; });
    auto child = [](QMenu* m, const QString& caption) -> QMenu* {
        for (QAction* a : m->actions())
            if (a->text() == caption) return a->menu();
        return nullptr;
    };
    auto items = [](QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions()) out << a->text();
        return out;
    };
    QMenu* summaries = child(&menu, QString::fromUtf8("سرجمع  FR"));
    ASSERT_TRUE(summaries);
    EXPECT_EQ(summaries->actions().size(), 19);
    QMenu* dept = child(summaries, QString::fromUtf8("سرجمع به تفکیک بخش"));
    ASSERT_TRUE(dept);
    EXPECT_EQ(items(dept), (QStringList{"Show", "Design", "Target"}));
    QMenu* receipts = child(&menu, QString::fromUtf8("قبض"));
    ASSERT_TRUE(receipts);
    EXPECT_EQ(items(receipts->actions()[0]->menu()), (QStringList{"Print", "Show", "Design", "Target"}));
    QMenu* marked = child(receipts, QString::fromUtf8("قبض  همه کارهای بیمار انتخابی"));
    ASSERT_TRUE(marked);
    EXPECT_EQ(items(marked), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(items(child(child(&menu, QString::fromUtf8("لیست FR")), QString::fromUtf8("لیست 2"))),
              (QStringList{"Show", "Design"}));
    EXPECT_TRUE(items(&menu).contains(QString::fromUtf8("انتخاب گزارش جهت چاپ")));

    dept->actions()[0]->trigger();
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews[0].html.contains("Dept Two"));
    patient = 100;
    visit("1403/05/02", 1, 5, 100, "5", 3, 1, 1, 0, 1);
    child(marked, "1")->actions()[0]->trigger();
    ASSERT_EQ(host.previews.size(), 2) << host.messages.join('|').toStdString();
}

}  // namespace
