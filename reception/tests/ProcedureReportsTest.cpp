/*
 * Checks catalogue reports from the search boxes to the finished output: how criteria become the
 * named texts, which reports may run, and what printing, showing, designing and exporting leave
 * behind. Most database tests build a RunRequest with request() and pass it to runProcedureReport,
 * or to reportRows when only the data matters. Results are read from the returned value, the
 * recording host and the files under the program path. Rights sit in the shared state and the
 * catalogue in the database, so both must be set before the run they are meant to affect.
 */
#include "core/tests/PdfText.h"
#include "AdmissionFixture.h"
#include "core/tests/RecordingReportHost.h"
#include "reception/procedure_reports/ProcedureArguments.h"
#include "reception/procedure_reports/ProcedureReportRun.h"
#include "reception/procedure_reports/VisitListProvider.h"
#include "reception/search/SearchConditions.h"
#include "core/state/Paths.h"
#include <QDirIterator>
#include <QProcess>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::procedurereports;

namespace {

// Fixture with a few visits, the report right and a ready-made search for one doctor on one day.
class ProcedureReportsTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (6,'Dr Bahrami',1)");
        // Only visit 1 meets the search made by request(): visit 2 has the right day but doctor 6,
        // and visit 3 has doctor 5 but the day before. One row in a result therefore proves both
        // conditions.
        const std::tuple<int, const char*, int, const char*> lines[] = {
            {1, "1403/05/10", 5, "120.5"}, {2, "1403/05/10", 6, "80"}, {3, "1403/05/09", 5, "10"}};
        for (const auto& [code, day, doctor, bes] : lines)
            db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_pezeshk, code_darman, r_bes)"
                    " VALUES (?,?,100,?,7,?)",
                    {code, day, doctor, Money::parse(bes).toVariant()});
        state.rights.insert("ab_report_darman", 1);
    }
    // The request the search window makes for a day's search of one doctor.
    RunRequest request(const QString& sp, const QString& fr, RunMode mode) {
        reception::search::SearchCriteria c;
        c.dates = {"1403/05/10", "1403/05/10"};
        c.code_pezeshk = 5;
        c.names.insert("code_pezeshk", "Dr A");
        RunRequest r;
        r.report = {1, 1, QStringLiteral("ليست مراجعات"), sp, fr};
        r.mode = mode;
        // The arguments and the filter are built from the same criteria, so both describe one
        // search, whichever of them a report uses.
        r.args = reportArguments(c);
        r.filter = reception::search::buildFilter(c, reception::search::SearchLimits::of(db, state));
        return r;
    }
    test::RecordingReportHost host;
};
CLINIC_ON_ENGINES(ProcedureReportsTest);

// The 23 texts from the boxes: a several-choice goes as a code list in "_str" and empties its
// plain parameter; the several-shifts box goes as its shift codes; the trace statement names
// them in the server's order with apostrophes doubled.
TEST(ProcedureArgumentsTest, BoxesBecomeTheNamedTexts) {
    reception::search::SearchCriteria c;
    c.dates = {"1403/05/01", "1403/05/31"};
    // A single insurer and a list are set together on purpose: the list wins as "2,5" and
    // @code_bimeh becomes empty. The department below has no list, so its 3 stays in the plain
    // parameter.
    c.code_bimeh = 2;
    c.bimehList = {2, 5};
    c.code_bakhsh = 3;
    // Zero stands for no doctor chosen and must come out as an empty text, not as "0".
    c.code_pezeshk = 0;
    c.multiShift = "2,3";
    c.code_ertebat = "a'b";
    const procedures::Params p = reportArguments(c);
    // Compares the order as well as the names, since the trace statement lists the parameters in
    // this order.
    EXPECT_EQ(p.names(), argumentNames());
    ASSERT_EQ(argumentNames().size(), 23);
    const std::pair<const char*, const char*> expected[] = {
        {"@from_tarikh", "1403/05/01"}, {"@to_tarikh", "1403/05/31"}, {"@code_bimeh", ""},
        {"@code_bimeh_str", "2,5"},     {"@code_bakhsh", "3"},         {"@code_bakhsh_str", ""},
        {"@code_pezeshk", ""},          {"@code_pezeshk_str", ""},     {"@code_shift_str", "2,3"},
        {"@code_bimar", ""},            {"@code_ertebat", "a'b"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(p.value(name).toString(), value) << name;
    // An unused box has to give an empty text and not a null one. Qt binds a null QString as SQL
    // NULL, and in a server function one NULL would turn a whole concatenation into NULL.
    for (const QString& n : argumentNames()) EXPECT_FALSE(p.value(n).toString().isNull()) << n.toStdString();
    const QString exec = execText("sp_x", p);
    EXPECT_TRUE(exec.startsWith("EXEC sp_x @from_tarikh='1403/05/01', @to_tarikh='1403/05/31', @code_bimar='',"
                                " @code_bimeh='', @code_bakhsh='3',"))
        << exec.toStdString();
    EXPECT_TRUE(exec.contains("@code_ertebat='a''b',"));
    EXPECT_TRUE(exec.endsWith("@code_ranandeh=''"));
}

// Blanks around the name are accepted, but an empty name, a separator of either kind, a drive
// prefix or two dots in a row is refused, even in "x..html", which names no folder.
TEST(ProcedureArgumentsTest, TemplateNamesStayInTheFolder) {
    const std::pair<const char*, bool> cases[] = {
        {"list.html", true}, {" list.html ", true}, {"", false},          {"../x.html", false}, {"a/b.html", false},
        {"a\\b.html", false}, {"..", false},        {"C:x.html", false}, {"x..html", false},
    };
    for (const auto& [name, plain] : cases) EXPECT_EQ(isPlainTemplateName(name), plain) << name;
}

// A new database offers the shipped list; the window lists only the search's active
// reports, in their order.
TEST_P(ProcedureReportsTest, CatalogueListsActiveSearchReportsInOrder) {
    // Two entries must drop out: "store" belongs to another code_system and "off" is inactive. The
    // rw values 0 and 9 place the other two before and after the shipped list, whatever the order
    // of insertion.
    db.exec("INSERT INTO SP_Daynamic_Report (code_system, report_name, sp_name, fr_name, active, rw) VALUES"
            " (1,'first','a','a.html',1,0), (2,'store','b','b.html',1,0), (1,'off','c','c.html',0,0),"
            " (1,'last','d','d.html',1,9)");
    QStringList names;
    for (const CatalogueEntry& e : searchReports(db)) names << e.report_name;
    EXPECT_EQ(names, QStringList({"first", VisitListTitle, "last"}));
    // The lookup ignores letter case, and an inactive entry such as "c" counts as not in the
    // catalogue.
    EXPECT_TRUE(inCatalogue(db, VisitListName.toUpper()));
    EXPECT_FALSE(inCatalogue(db, "c"));
}

// The shipped list prints the search's lines with their names; with no printer here the
// page is kept as a PDF, which holds the found doctor's lines and not the others.
TEST_P(ProcedureReportsTest, ShippedListPrintsTheSearchsLinesWithNames) {
    // The ";1" after the procedure name must not keep the shipped list from being recognised.
    const RunRequest r = request(VisitListName + ";1", VisitListTemplate, RunMode::Print);
    const std::optional<DataTable> rows = reportRows(db, state, r);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->value(0, "name_bimar").toString(), "Ali Rezaei");
    EXPECT_EQ(rows->value(0, "name_pezeshk").toString(), "Dr A");

    ASSERT_EQ(runProcedureReport(db, state, r), RunResult::Printed) << host.messages.join('|').toStdString();
    QString pdf;
    // Searches every folder below the program path and keeps the last PDF found, so the check
    // relies on this run's page being the only one there.
    for (QDirIterator it(paths::programPath(), {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        pdf = it.next();
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = test::pdfFileText(pdf);
    for (const char* word : {"Rezaei", "120.5", "1403/05/10", "Dr A"}) EXPECT_TRUE(text.contains(word)) << word;
    // This doctor appears only on visit 2, so the name would show up if the doctor condition were
    // lost on the way to the page.
    EXPECT_FALSE(text.contains("Bahrami"));
}

// Each refusal says why and runs nothing; show previews, design needs its own right.
TEST_P(ProcedureReportsTest, RightsNamesAndModes) {
    struct Case {
        QString sp, fr;
        RunMode mode;
        bool designRight;
        RunResult result;
        QString message;
    };
    // Each row changes one thing against a run that works: the mode, the design right, the
    // template name or the procedure name. Designing also counts as Shown when the right is there.
    const std::vector<Case> cases = {
        {VisitListName, VisitListTemplate, RunMode::Show, false, RunResult::Shown, {}},
        {VisitListName, VisitListTemplate, RunMode::Design, false, RunResult::NoRight, msg::NoRight},
        {VisitListName, VisitListTemplate, RunMode::Design, true, RunResult::Shown, {}},
        {VisitListName, "../../etc/x.html", RunMode::Show, false, RunResult::BadTemplate, msg::BadTemplateName},
        {"sp_nobody_wrote", "x.html", RunMode::Show, false, RunResult::Unknown, msg::UnknownReport},
        // A desk operation of the program is no report.
        {procedures::names::MorajeatBeforeSave, "x.html", RunMode::Show, false, RunResult::Unknown, msg::UnknownReport},
    };
    QStringList designed;
    for (const Case& c : cases) {
        // The host keeps adding to its lists, so they are emptied to make the counts below belong
        // to this case alone.
        host.messages.clear();
        host.previews.clear();
        host.designs.clear();
        // Written for every case, also as 0, so the right given to one case does not carry over to
        // the next.
        state.rights.insert("ab_edit_fastreport", c.designRight ? 1 : 0);
        EXPECT_EQ(runProcedureReport(db, state, request(c.sp, c.fr, c.mode)), c.result) << c.sp.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
            // One output in total, a preview or a design, and never both for a single run.
            EXPECT_EQ(host.previews.size() + host.designs.size(), 1);
            if (!host.designs.isEmpty()) designed << host.designs[0][1];
        } else {
            ASSERT_EQ(host.messages.size(), 1);
            // Only the beginning is compared, because the unknown-report message goes on with the
            // name of the procedure.
            EXPECT_TRUE(host.messages[0].startsWith(c.message));
        }
    }
    // Of the two design cases only the one with the right reaches the designer.
    ASSERT_EQ(designed.size(), 1);
    EXPECT_TRUE(designed[0].endsWith("FR/reception/DR/" + VisitListTemplate)) << designed[0].toStdString();
    // Without the report right even the plain show of the shipped list is refused, the case that
    // passed first above.
    state.rights.insert("ab_report_darman", 0);
    EXPECT_EQ(runProcedureReport(db, state, request(VisitListName, VisitListTemplate, RunMode::Show)), RunResult::NoRight);
}

// The workbook is written only when ticked and confirmed, never from the designer.
TEST_P(ProcedureReportsTest, WorkbookOnlyWhenTickedAndConfirmedOutsideDesign) {
    state.rights.insert("ab_edit_fastreport", 1);
    struct Case {
        RunMode mode;
        bool ticked, confirmed, written;
    };
    // The case that writes a workbook comes last because files stay on disk between the runs;
    // placed earlier, its book would be counted in the cases that expect none.
    const Case cases[] = {{RunMode::Show, false, true, false},
                          {RunMode::Show, true, false, false},
                          {RunMode::Design, true, true, false},
                          {RunMode::Show, true, true, true}};
    for (const Case& c : cases) {
        RunRequest r = request(VisitListName, VisitListTemplate, c.mode);
        r.exportWorkbook = c.ticked;
        int asked = 0;
        r.confirmExport = [&] { ++asked; return c.confirmed; };
        runProcedureReport(db, state, r);
        int books = 0;
        // Counts the workbooks in all subfolders; a folder that does not exist yet gives 0. The
        // path is joined without a separator, so programPath() has to end with one.
        for (QDirIterator it(paths::programPath() + "Export/DR", {"*.xlsx"}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            ++books;
        EXPECT_EQ(books, c.written ? 1 : 0);
    }
}

// On PostgreSQL a function the centre added, named by the catalogue, runs with the 23 bound
// texts; the same name outside the catalogue stays unknown.
TEST_P(ProcedureReportsTest, CentresServerFunctionRunsWhenCatalogued) {
    if (GetParam() != Engine::Postgres) GTEST_SKIP() << "server functions are PostgreSQL's";
    QStringList params;
    // Drops the "@", so "@code_bimeh" is declared as "code_bimeh text". The names must match those
    // of the program, and all of them are text because the boxes are passed as texts.
    for (const QString& n : argumentNames()) params << n.mid(1) + " text";
    // The function name stands before code_pezeshk because morajeat has a column of that name,
    // which PostgreSQL would take first in an SQL function. NULLIF turns an empty text into NULL,
    // since casting '' to integer fails.
    db.exec("CREATE FUNCTION sp_centre_doctor(" + params.join(", ") +
            ") RETURNS TABLE (code_morajeh integer, who text) LANGUAGE sql AS $$"
            " SELECT m.code_morajeh, sp_centre_doctor.code_pezeshk || '/' || code_bimeh_str FROM morajeat m"
            " WHERE m.tarikh = from_tarikh AND m.code_pezeshk = CAST(NULLIF(sp_centre_doctor.code_pezeshk,'') AS integer) $$");
    RunRequest r = request("sp_centre_doctor", "x.html", RunMode::Show);
    // The function already exists on the server, so the missing result comes from the catalogue
    // alone; the same request succeeds once the entry is added.
    EXPECT_FALSE(reportRows(db, state, r));
    db.exec("INSERT INTO SP_Daynamic_Report (code_system, report_name, sp_name, fr_name, active, rw)"
            " VALUES (1,'centre','sp_centre_doctor','x.html',1,5)");
    const std::optional<DataTable> rows = reportRows(db, state, r);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->value(0, "code_morajeh").toLongLong(), 1);
    // The doctor's code 5, the slash and an empty insurer list, which shows that unused texts
    // arrive as '' and not as NULL.
    EXPECT_EQ(rows->value(0, "who").toString(), "5/");
}

}  // namespace
