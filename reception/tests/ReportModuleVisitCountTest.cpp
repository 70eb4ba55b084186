/*
 * Checks the reports that count each patient's visits to a service or a department. One test calls
 * the query directly; the others go mostly the way a user does, publishing a search choice in the
 * shared state and running a desk menu item that reads it. The outcome is seen through the
 * fixture's host, which records messages and opened folders, and through the workbook read back
 * from disk. Registration in SetUp has to come before a menu item is looked up.
 */
#include "ReportMonthFixture.h"
#include "reception/admission/DeskMenu.h"
#include "reception/report_module/PatientsByVisitCount.h"
#include "core/log/Trace.h"
#include "core/state/Paths.h"
#include "core/xlsx/XlsxReader.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::reportmodule;

namespace {

class ReportModuleVisitCountTest : public test::ReportMonthTest {
public:
    std::unique_ptr<reception::admission::DeskContext> deskCtx;   // made once the database is open

    void SetUp() override {
        test::ReportMonthTest::SetUp();
        deskCtx = std::make_unique<reception::admission::DeskContext>(db, state);
        registerReportModule();
        month();
        // The phone numbers expected in the last two columns of the report.
        db.exec("UPDATE bimaran SET tel='021-555', mobil='0912' WHERE code_bimar=100");
    }
    // The search's choice of a service or department with its count and date range.
    void chosen(qint64 service, qint64 department, qint64 lowest, qint64 highest) {
        // Works on a copy of the last search and publishes it again, so whatever is not set here,
        // such as the dates, stays as the fixture left it.
        auto last = *reception::search::lastSearch(state);
        last.params.Code_Darman_Entekhabi = service;
        last.params.Code_Bakhsh_Entekhabi = department;
        last.params.Tedad_Az_Gozaresh = lowest;
        last.params.Tedad_Ta_Gozaresh = highest;
        reception::search::publish(state, last);
    }
    void run(const char* item) {
        reception::admission::DeskView v{*deskCtx};
        // The lookup result is used unchecked, so the item must already be registered. N130 is the
        // service report and N135 the department one.
        reception::admission::findDeskMenuItem(item)->run(v);
    }
};
CLINIC_ON_ENGINES(ReportModuleVisitCountTest);

// Patients counted per service or department in the dates, fewest visits first; the count
// range applies only when both ends are given.
TEST_P(ReportModuleVisitCountTest, PatientsAreCountedInTheDatesAndRange) {
    struct Case { CountedBy by; qint64 code; qint64 lowest, highest; const char* expected; };
    // In department 1 patient 101 has 4 visits and patient 100 has 5. The range 5 to 9 drops 101,
    // while 5 to 0 has no upper end and filters nobody. Both ends are inclusive, as 2 to 2 still
    // finds a count of 2.
    const Case cases[] = {
        {CountedBy::Service, 7, 0, 0, "100:6 101:6"},
        {CountedBy::Department, 1, 0, 0, "101:4 100:5"},
        {CountedBy::Department, 1, 5, 9, "100:5"},
        {CountedBy::Department, 1, 5, 0, "101:4 100:5"},
        {CountedBy::Department, 2, 2, 2, "101:2"},
        {CountedBy::Service, 8, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const DataTable t = patientsByVisitCount(db, c.by, c.code, "1403/05/01", "1403/05/31", c.lowest, c.highest);
        QStringList got;
        for (int r = 0; r < t.rowCount(); ++r)
            got << t.value(r, "code_bimar").toString() + ":" + t.value(r, "tedad").toString();
        EXPECT_EQ(got.join(' '), QString(c.expected)) << c.code << " " << c.lowest << ".." << c.highest;
    }
    const DataTable t = patientsByVisitCount(db, CountedBy::Department, 1, "1403/05/01", "1403/05/31", 5, 9);
    EXPECT_EQ(t.fields(), (QStringList{"code_bimar", "tedad", "Name_Bimar", "Tel", "Mobil"}));
    // The first two cells are compared with themselves, since their variant type may differ
    // between engines; their values were checked as text above. The name and phones are the real
    // check here.
    EXPECT_EQ(t.row(0), (QVariantList{t.value(0, "code_bimar"), t.value(0, "tedad"), "Ali Rezaei", "021-555", "0912"}));
}

// The department's item writes the workbook in the dated export folder and opens it.
TEST_P(ReportModuleVisitCountTest, WorkbookIsWrittenAndItsFolderOpened) {
    chosen(0, 1, 5, 9);
    run("N135");
    EXPECT_EQ(host.messages, (QStringList{msg::departmentHint(), msg::pleaseWait()}));
    ASSERT_EQ(host.folders.size(), 1);
    const QString folder = QDir::cleanPath(host.folders.first());
    // Only the parent folder is fixed; the last part of the path depends on the date and is not
    // compared.
    EXPECT_EQ(QFileInfo(folder).path(), QDir::cleanPath(paths::programPath() + "Export/Tedad_Morajeat_Bimaran"));
    // The 1 in the file name is the chosen department's code; the wildcard covers the part that
    // varies.
    const QStringList files = QDir(folder).entryList({"_Tedad_Morajeat_Bakhsh_1_*.xlsx"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const xlsx::SheetRows rows = xlsx::readSheet(folder + "/" + files.first());
    // A heading row and one patient, since the range 5 to 9 leaves out the one with 4 visits.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"code_bimar", "tedad", "Name_Bimar", "Tel", "Mobil"}));
    EXPECT_EQ(rows[1], (QStringList{"100", "5", "Ali Rezaei", "021-555", "0912"}));
}

// No service chosen, or nothing found: a message and no workbook.
TEST_P(ReportModuleVisitCountTest, NothingChosenOrFoundWritesNoWorkbook) {
    QStringList traced;
    // Keeps the second entry of each trace record, which holds the text checked below; value(1)
    // gives an empty string when there is none.
    trace::setSink([&](const QStringList& lines) { traced << lines.value(1); });
    state.Program_Debug = true;
    // Code 0 is a code like any other: the query runs and finds nothing.
    chosen(0, 0, 0, 0);
    run("N130");
    run("N135");
    chosen(8, 0, 0, 0);
    run("N130");
    // Each run shows its hint and then the no-record message; the please-wait message of a
    // successful export does not appear.
    EXPECT_EQ(host.messages, (QStringList{msg::serviceHint(), msg::noRecord(), msg::departmentHint(), msg::noRecord(),
                                          msg::serviceHint(), msg::noRecord()}));
    EXPECT_TRUE(host.folders.isEmpty());
    // Drops the traces of the menu runs, so the checks below see only the two direct calls.
    traced.clear();
    // An "x" stands among the numbers, second here and first in the department call. Each routine
    // answers with an empty string and its own message about what is missing.
    EXPECT_EQ(Sarjame_Darman_Bimaran(db, state, {"7", "x", "3", "1403/05/01", "1403/05/31"}), QString());
    EXPECT_EQ(Sarjame_Bakhsh_Bimaran(db, state, {"x", "1", "3", "1403/05/01", "1403/05/31"}), QString());
    // The sink refers to the local list, so it must be removed before the test ends, or a later
    // trace would write to a destroyed object.
    trace::setSink({});
    state.Program_Debug = false;
    // Earlier messages are still in the list, so only the last two are compared.
    EXPECT_EQ(host.messages.mid(host.messages.size() - 2), (QStringList{msg::serviceMissing(), msg::departmentMissing()}));
    // A refusal still writes the closing trace, as each routine names it.
    EXPECT_TRUE(traced.contains("End Sarjame_Darman_Bimaran code_darman")) << traced.join('|').toStdString();
    EXPECT_TRUE(traced.contains("End Sarjame_Bakhsh_Bimaran")) << traced.join('|').toStdString();
}

}  // namespace
