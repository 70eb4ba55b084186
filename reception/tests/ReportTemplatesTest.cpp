#include "core/tests/PdfText.h"
#include "ReportMonthFixture.h"
#include "reception/report_templates_ui/ReportMenus.h"
#include "reception/search/SearchStore.h"
#include "reception/report_templates/DataSets.h"
#include "reception/report_templates/Summaries.h"
#include "reception/report_templates/TemplateCommands.h"
#include "core/report/ReportTemplates.h"
#include "core/db/Schema.h"
#include "core/desktop_db/DesktopExport.h"
#include "core/log/Trace.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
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

// With the debug switch on, list 9 and the assistants' summary trace their start and end with
// the template's path, list 9 its doctor and row count, the marked-lines receipts their call,
// and the users' summary keeps its statement in the SQL text log.
TEST_P(ReportTemplatesTest, DebugTracesOfTheReportModule) {
    month();
    QStringList traced;
    trace::setSink([&](const QStringList& lines) { traced << lines.value(1); });
    state.Program_Debug = true;
    const QString list9 = report::templatePath(groupByNumber(9)->relative);
    runGroup(db, state, {}, 9, Action::Show);
    const QString listed = QString::number(visitLines(db, reception::search::lastSearch(state)->conditions, {}).rowCount());
    const QStringList expected9{"Begin " + list9, "Selected_Code_Pezeshk_search : 6",
                                "Table Morajeat Record Count :  " + listed, "End " + list9};
    QStringList seen;
    for (const QString& t : traced)
        if (expected9.contains(t)) seen << t;
    EXPECT_EQ(seen, expected9) << traced.join('|').toStdString();

    traced.clear();
    state.rights.insert("ab_view_sarjame_darman_print", 0);
    runGroup(db, state, {}, 21, Action::Show);
    const QString assistants = report::templatePath(groupByNumber(21)->relative);
    EXPECT_TRUE(traced.contains("Begin " + assistants));
    EXPECT_FALSE(traced.contains("End " + assistants)) << "refused: no end";
    state.rights.insert("ab_view_sarjame_darman_print", 1);

    traced.clear();
    runGroup(db, state, {100, 5, 100}, 4, Action::Show);
    EXPECT_TRUE(traced.contains("FR_ghabz_All_darmanhay_select_print_bimar(100," + groupByNumber(4)->relative + ",2"))
        << traced.join('|').toStdString();

    // The per-day statements name themselves with the search's dates.
    traced.clear();
    const auto period = reception::search::lastSearch(state)->params;
    runGroup(db, state, {}, 24, Action::Show);
    runGroup(db, state, {}, 26, Action::Show);
    EXPECT_TRUE(traced.contains("S_tedad_r_darman_dar_har_roz(" + period.Tarikh_Az_Gozaresh + "," +
                                period.Tarikh_Ta_Gozaresh + ")"))
        << traced.join('|').toStdString();
    EXPECT_TRUE(traced.contains("sarjame_noa_pardakhti_rokesh_sanad(" + period.Tarikh_Az_Gozaresh + ")"))
        << traced.join('|').toStdString();

    const qint64 before = count("SELECT COUNT(*) FROM sql_text_log");
    runGroup(db, state, {}, 18, Action::Show);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sql_text_log"), before + 1);
    trace::setSink({});
    state.Program_Debug = false;
}

// With the search's debt option a list's Show recomputes the patients' day debt and the desk
// rereads its list; the editor recomputes nothing.
TEST_P(ReportTemplatesTest, ListShowRecomputesDebtsAndRefreshesTheDesk) {
    month();
    reception::search::ReportFilter f = *reception::search::lastSearch(state);
    f.params.Update_Bedehi_Roz_Gozaresh = true;
    reception::search::publish(state, f);
    state.rights.insert("ab_edit_fastreport", 1);
    db.exec("UPDATE bimaran SET bedehi_roz = 777");
    int refreshed = 0;
    const auto refresh = [&] { ++refreshed; };
    runGroup(db, state, {}, 9, Action::Design, {}, refresh);
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bimaran WHERE bedehi_roz = 777 AND code_bimar IN (100, 101)"), 2) << "the editor changes no figure";
    runGroup(db, state, {}, 8, Action::Show, {}, refresh);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bimaran WHERE bedehi_roz = 777 AND code_bimar IN (100, 101)"), 0);
    runGroup(db, state, {}, 13, Action::Show, {}, refresh);   // a summary is no list
    EXPECT_EQ(refreshed, 1);
}

// The visit list the templates read (FR_DB_Morajeat) carries every name the admission list
// shows by lookup and the patient's own fields beside the line's columns.
TEST_P(ReportTemplatesTest, VisitListCarriesEveryNameAndPatientField) {
    for (const char* t : {"tabagheh", "job"})
        schema::ensureTable(db, t, {QStringLiteral("code_%1 INTEGER").arg(t), QStringLiteral("name_%1 VARCHAR(50)").arg(t)});
    const struct { const char* table; const char* key; const char* name; } lookups[] = {
        {"yaraneha", "code_yaraneh", "name_yaraneh"}, {"mokammelha", "code_mokammel", "name_mokammel"},
        {"tabagheh", "code_tabagheh", "name_tabagheh"}, {"job", "code_job", "name_job"},
        {"gens", "code_gens", "name_gens"}, {"mahale_khedmat", "code_mahale_khedmat", "name_mahale_khedmat"},
        {"nesbat", "code_nesbat", "name_nesbat"}, {"moaref", "code_moaref", "name_moref"},
        {"hadese", "code_hadese", "name_hadese"}, {"bimari", "code_bimari", "name_bimari"},
        {"natije_morajeh", "code_natije_morajeh", "name_natije_morajeh"}, {"moshtari", "code_moshtari", "name_moshtari"},
        {"ranandeh", "code_ranandeh", "name_ranandeh"},
    };
    for (const auto& l : lookups)
        db.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (7, ?)").arg(l.table, l.key, l.name), {QString("N-") + l.table});
    db.exec("INSERT INTO users (code_user, name_user) VALUES (41, 'Editor'), (42, 'Cashier')");
    visit("1403/05/02", 1, 6, 100, "10");
    db.exec("UPDATE morajeat SET code_yaraneh=7, code_mokammel=7, code_tabagheh=7, code_job=7, code_gens=7,"
            " code_mahale_khedmat=7, code_nesbat=7, code_moaref=7, code_hadese=7, code_bimari=7, code_natije_morajeh=7,"
            " code_labratvar_2=7, code_ranandeh=7, code_user_edit=41, code_sandogh=42");
    db.exec("UPDATE bimaran SET tel='021-5', name_sarparast='Head', shsh='S-9', name_bimeh_shodeh_asli='Insured',"
            " bedehi_roz=12.5, s_r_bed=30.25, s_r_bes=20 WHERE code_bimar=100");
    const DataTable t = visitLines(db, Conditions().equal("m.code_bimar", 100), "m.code_morajeh");
    ASSERT_EQ(t.rowCount(), 1);
    const struct { const char* field; QVariant expected; } cases[] = {
        {"name_yaraneh", "N-yaraneha"}, {"name_mokammel", "N-mokammelha"}, {"name_user_edit", "Editor"},
        {"name_sandogh", "Cashier"}, {"name_tabagheh", "N-tabagheh"}, {"name_job", "N-job"}, {"name_gens", "N-gens"},
        {"name_mahale_khedmat", "N-mahale_khedmat"}, {"name_nesbat", "N-nesbat"}, {"name_moaref", "N-moaref"},
        {"name_hadese", "N-hadese"}, {"name_bimari", "N-bimari"}, {"name_natije_morajeh", "N-natije_morajeh"},
        {"name_bimeh_shodeh_asli", "Insured"}, {"tel", "021-5"}, {"name_sarparast", "Head"},
        {"name_labratvar_2", "N-moshtari"}, {"shsh", "S-9"}, {"name_ranandeh", "N-ranandeh"},
    };
    for (const auto& c : cases) {
        ASSERT_GE(t.fieldIndex(c.field), 0) << c.field;
        EXPECT_EQ(t.value(0, c.field).toString(), c.expected.toString()) << c.field;
    }
    EXPECT_EQ(money(t, 0, "bedehi_roz"), Money::parse("12.5"));
    EXPECT_EQ(money(t, 0, "s_r_bed"), Money::parse("30.25"));
    EXPECT_EQ(money(t, 0, "s_r_bes"), Money::parse("20"));
    EXPECT_EQ(t.value(0, "name_pezeshk").toString(), "Dr B");   // the list's own lookups stay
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
    // A kind no longer in use keeps its slot and its sums but shows no name.
    EXPECT_FALSE(d.value("M_Name_Pay_2").toString().isEmpty());
    db.exec("UPDATE pay SET active=0 WHERE Code_Pay=2");
    const auto retired = groupData(db, state, {}, *groupByNumber(7), &refusal).values();
    EXPECT_EQ(retired.value("M_Name_Pay_2").toString(), "");
    EXPECT_EQ(retired.value("M_Tedad_Pay_2").toString(), "1");
    EXPECT_EQ(retired.value("M_Name_Pay_1").toString(), d.value("M_Name_Pay_1").toString());
    db.exec("UPDATE pay SET active=1 WHERE Code_Pay=2");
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

// A walk-in's line carries his negative patient code: the five receipts print it and refuse
// only "no patient" (code 0); the editor of today's receipt still wants a registry patient.
TEST_P(ReportTemplatesTest, ReceiptsPrintAWalkInsNegativeCode) {
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active) VALUES (-7,'Walk','In',1)");
    visit("1403/05/10", 1, 5, -7, "5", 3, 1, 1, 0, 1);   // today's line, marked for printing
    struct Case { int group; Action action; Result printed; };
    const Case cases[] = {
        {1, Action::Print, Result::Printed}, {1, Action::Show, Result::Shown}, {2, Action::Show, Result::Shown},
        {3, Action::Show, Result::Shown},    {4, Action::Show, Result::Shown}, {5, Action::Show, Result::Shown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        host.messages.clear();
        const CurrentRow walkIn{-7, 5, -7, false};
        EXPECT_EQ(runGroup(db, state, walkIn, c.group, c.action), c.printed);
        // (Print on a workstation without a printer says where it kept the PDF.)
        EXPECT_FALSE(host.messages.contains(noPatientMessage())) << host.messages.join('|').toStdString();
        host.messages.clear();
        const CurrentRow nobody{0, 5, 0, false};
        EXPECT_EQ(runGroup(db, state, nobody, c.group, c.action), Result::Refused);
        EXPECT_EQ(host.messages, QStringList{noPatientMessage()});
    }
    state.rights.insert("ab_edit_fastreport", 1);
    host.messages.clear();
    EXPECT_EQ(runGroup(db, state, {-7, 5, -7, false}, 1, Action::Design), Result::Refused);
    EXPECT_EQ(host.messages, QStringList{noPatientMessage()});
    EXPECT_TRUE(host.designs.isEmpty());
}

// List 9 counts, traces and refuses on the lines the desk shows, as it prints them: a
// patient's lines listed at the desk print with no search run, and an empty desk list is
// refused even when the working day the report filter falls back on has lines.
TEST_P(ReportTemplatesTest, ListNineReadsTheLinesTheDeskShows) {
    visit("1403/04/02", 1, 5, 100, "5");
    visit("1403/04/03", 1, 5, 100, "6");
    visit("1403/05/10", 1, 5, 101, "7");   // the working day's only line, another patient's
    ASSERT_FALSE(reception::search::lastSearch(state).has_value()) << "no search run";
    QStringList traced;
    trace::setSink([&](const QStringList& lines) { traced << lines.value(1); });
    state.Program_Debug = true;
    const auto guard = qScopeGuard([this] {
        trace::setSink({});
        state.Program_Debug = false;
    });
    struct Case { const char* what; qint64 patient; Result result; const char* count; };
    const Case cases[] = {
        {"a patient's lines of other days", 100, Result::Shown, "2"},
        {"a patient without lines", 999, Result::Refused, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        traced.clear();
        host.messages.clear();
        host.previews.clear();
        CurrentRow row{c.patient, 5, c.patient, false};
        row.deskList = Conditions().equal("m.code_bimar", c.patient);
        row.deskListOrder = QStringLiteral("m.tarikh, m.code_morajeh");
        EXPECT_EQ(runGroup(db, state, row, 9, Action::Show), c.result);
        EXPECT_TRUE(traced.contains(QStringLiteral("Table Morajeat Record Count :  ") + c.count))
            << traced.join('|').toStdString();
        EXPECT_EQ(host.messages, c.result == Result::Refused ? QStringList{noRecordMessage()} : QStringList());
        EXPECT_EQ(host.previews.size(), c.result == Result::Shown ? 1 : 0);
    }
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
    // The link codes' summary asks for patience first, template or not.
    ASSERT_EQ(host.messages.size(), 3) << host.messages.join('|').toStdString();
    EXPECT_EQ(host.messages[0], " There is no file  :  " + report::userCopyPath(groupByNumber(11)->relative));
    ASSERT_FALSE(groupByNumber(12)->wait.isEmpty());
    EXPECT_EQ(host.messages[1], groupByNumber(12)->wait);
    EXPECT_TRUE(host.messages[2].startsWith(" No File : "));
    EXPECT_TRUE(host.messages[2].endsWith("reception/morajeat/sarjam/FR_Morajeat_Sarjam_code_ertebat.html"));

    // Only seven Target items name their template: five by its file name, two by its path.
    host.messages.clear();
    for (int group = 1; group <= 28; ++group) runGroup(db, state, {}, group, Action::Target);
    const QStringList named = {
        QFileInfo(groupByNumber(12)->relative).fileName(), QFileInfo(groupByNumber(15)->relative).fileName(),
        QFileInfo(groupByNumber(21)->relative).fileName(), QFileInfo(groupByNumber(24)->relative).fileName(),
        QFileInfo(groupByNumber(25)->relative).fileName(), QFileInfo(groupByNumber(26)->relative).fileName(),
        QFileInfo(groupByNumber(28)->relative).fileName()};
    ASSERT_EQ(host.messages.size(), 7) << host.messages.join('|').toStdString();
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(host.messages[i].endsWith(named[i])) << host.messages[i].toStdString();
    EXPECT_EQ(host.messages[1], named[1]);                                  // the file name alone
    EXPECT_NE(host.messages[0], named[0]);                                  // a path under the program folder
    EXPECT_FALSE(host.messages[0].contains(" Use Print File"));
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
