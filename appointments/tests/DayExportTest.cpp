// The workbooks left behind at closing: what goes in them, where they go, and that one
// failing workbook leaves the other written.
#include "AppointmentsFixture.h"
#include "appointments/AppointmentsRegistrations.h"
#include "appointments/export/DayExport.h"
#include "core/app/LifeCycle.h"
#include "core/db/Schema.h"
#include "core/settings/SettingsReaders.h"
#include "core/module/NamedHooks.h"
#include "core/state/Paths.h"
#include "core/time/Clock.h"
#include "core/xlsx/XlsxReader.h"

#include <QDir>
#include <QFile>

using namespace clinic;
using namespace clinic::appointments;

namespace {

// Each test starts from slots and visit lines spread over the day before, the day of and the day
// after the working date 1405/01/03, so a wrong date limit shows up as an extra or missing row.
class DayExportTest : public test::AppointmentsTest {
protected:
    void SetUp() override {
        AppointmentsTest::SetUp();
        // The fixed time decides the file names: 2026-03-05 21:07:02 gives the day folder 20260305
        // and the stamp 20260305_210702.
        Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(21, 7, 2)));
        state.Program_Tarikh = "1405/01/03";
        schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER NOT NULL PRIMARY KEY", "code_bimar INTEGER",
                                             "tarikh VARCHAR(10)", "r_bes {MONEY}"});
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, r_bes) VALUES "
                "(1, 5, '1405/01/02', 100), (3, 5, '1405/01/04', 2500.5), (2, 6, '1405/01/03', 0)");
        before = add(1, "1405/01/02", "09:00", 5).id;
        later = add(1, "1405/01/04", "09:00", 5).id;
        // Added after the slot of 1405/01/04 though its date is earlier, so insertion order would
        // list the two the wrong way round.
        today = add(2, "1405/01/03", "11:00", 6).id;
        add(1, "1405/01/03", "09:30");                 // free
        add(1, "1405/01/03", "09:45", -7);             // a temporary patient's slot
        folder = paths::programPath();
    }
    void TearDown() override {
        // The set time belongs to the static clock, not to this object, so it is put back before
        // another test runs.
        Clock::reset();
        AppointmentsTest::TearDown();
    }
    // Runs the export directly, without the hook, and collects in messages whatever it tells the
    // user; an empty list afterwards means it had nothing to report.
    DayExportOutcome run() {
        return Export_Auto_Vaght_Dehi_Morajeat(db, state, folder, [this](const QString& t) { messages << t; });
    }
    // A column of a workbook's data rows, by its header.
    static QStringList column(const QString& file, const QString& field) {
        const xlsx::SheetRows rows = xlsx::readSheet(file);
        QStringList out;
        // A sheet without rows gives an empty list, so the caller's comparison fails instead of
        // rows[0] being read out of range.
        if (rows.empty()) return out;
        // A header that is not there gives -1, and value() then returns an empty string for each
        // data row, so a renamed column shows as blanks in the comparison.
        const int c = int(rows[0].indexOf(field));
        for (size_t r = 1; r < rows.size(); ++r) out << rows[r].value(c);
        return out;
    }
    // Paths are built by plain joining, as in folder + "Export/...", so this has to end in a
    // slash.
    QString folder;
    QStringList messages;
    qint64 before = 0, later = 0, today = 0;
};

TEST_P(DayExportTest, BookedSlotsAndVisitLinesFromTheWorkingDateOn) {
    const DayExportOutcome out = run();
    EXPECT_EQ(out.slotsFile, folder + "Export/Vaght_Dehi_Auto/20260305/_Vaght_Dehi_20260305_210702.xlsx");
    EXPECT_EQ(out.visitsFile, folder + "Export/Morajeat_Auto/20260305/_Moarajeat_20260305_210702.xlsx");
    // By date, then id: the free slot, the temporary patient and the earlier date stay out.
    EXPECT_EQ(column(out.slotsFile, "id"), (QStringList{QString::number(today), QString::number(later)}));
    EXPECT_EQ(column(out.visitsFile, "code_morajeh"), (QStringList{"2", "3"}));
    // A zero amount is written as "0" and not left blank, and 2500.5 keeps its fraction.
    EXPECT_EQ(column(out.visitsFile, "r_bes"), (QStringList{"0", "2500.5"}));
    EXPECT_TRUE(messages.isEmpty());
    // Program_Debug is not set here, so no statement log may appear beside the workbooks.
    EXPECT_FALSE(QDir(folder + "Debug").exists());
}

TEST_P(DayExportTest, TwoClosesOfOneDayLeaveTwoFilesInTheDayFolder) {
    const DayExportOutcome first = run();
    Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(22, 30, 0)));
    const DayExportOutcome second = run();
    const DayExportOutcome third = run();   // within the same second: numbered, not overwritten
    const QDir day(folder + "Export/Vaght_Dehi_Auto/20260305");
    // In name order '.' comes before '_', so the plain 223000 file is listed ahead of its numbered
    // twin 223000_2.
    EXPECT_EQ(day.entryList({"*.xlsx"}, QDir::Files, QDir::Name),
              (QStringList{"_Vaght_Dehi_20260305_210702.xlsx", "_Vaght_Dehi_20260305_223000.xlsx",
                           "_Vaght_Dehi_20260305_223000_2.xlsx"}));
    EXPECT_NE(first.visitsFile, second.visitsFile);
    EXPECT_NE(second.visitsFile, third.visitsFile);
}

TEST_P(DayExportTest, AFailedWorkbookIsReportedAndTheOtherStillWritten) {
    // A plain file where the appointments' folder should be: that workbook cannot be written.
    QDir().mkpath(folder + "Export");
    QFile blocker(folder + "Export/Vaght_Dehi_Auto");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const DayExportOutcome out = run();
    // An empty path is how the outcome marks the workbook that could not be written; the single
    // message below shows that the visits' workbook raised no complaint of its own.
    EXPECT_TRUE(out.slotsFile.isEmpty());
    EXPECT_EQ(messages, QStringList{"Can not create xlsx file"});
    EXPECT_EQ(column(out.visitsFile, "code_morajeh"), (QStringList{"2", "3"}));
}

TEST_P(DayExportTest, DebugShowsAndLogsEachStatementBeforeItsWorkbook) {
    state.Program_Debug = true;
    // Taken before the run and compared as a difference, so rows already in the log do not matter.
    const int logged = count("SELECT COUNT(*) FROM sql_text_log");
    const DayExportOutcome out = run();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("FROM vaght_dehi WHERE code_bimar > 0"));
    EXPECT_TRUE(messages[1].contains("FROM morajeat"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM sql_text_log"), logged + 2);
    // Both statements are logged within the same second, so the pattern leaves room after the
    // stamp; finding two files shows that the second did not replace the first.
    EXPECT_EQ(QDir(folder + "Debug").entryList({"sql_text_log_20260305_210702*.txt"}, QDir::Files).size(), 2);
    EXPECT_FALSE(out.slotsFile.isEmpty());
}

TEST_P(DayExportTest, TheClosingStepReachesItByName) {
    // The hook is handed just the state, so the database has to be reachable through it, unlike in
    // run(), which passes db itself.
    state.db = &db;
    registerExportAtExit();
    bool found = false;
    // The found flag tells a hook that is not registered apart from one that ran and returned an
    // empty list.
    const QStringList files = modules::callHook("Export_Auto_Vaght_Dehi_Morajeat", state, {}, &found).toStringList();
    EXPECT_TRUE(found);
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(QFile::exists(files[0]));
    EXPECT_TRUE(QFile::exists(files[1]));
}

TEST_P(DayExportTest, ClosingWritesTheWorkbooksOnlyFromTheBackupHourOn) {
    state.db = &db;
    registerExportAtExit();
    setSetting(db, "setting", "time_auto_backup", 21);
    LifeCycleSteps steps;   // as the main window sets it
    steps.exportDayToWorkbooks = [](AppState& s) { modules::callHook("Export_Auto_Vaght_Dehi_Morajeat", s); };
    QStringList tasks;
    Prompts prompts;
    prompts.task = [&](const QString& t) { tasks << t; };
    // One second before the backup hour of 21: closing must not even create the Export folder.
    Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(20, 59, 59)));
    LifeCycle(state, prompts, steps).closing();
    EXPECT_FALSE(QDir(folder + "Export").exists());
    // The hour itself counts, so 21:00:00 exactly already exports.
    Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(21, 0, 0)));
    LifeCycle(state, prompts, steps).closing();
    EXPECT_TRUE(tasks.contains(" Export To Excel  ....     21:00:00"));
    // One file in each folder, since the first closing wrote none.
    EXPECT_EQ(QDir(folder + "Export/Vaght_Dehi_Auto/20260305").entryList({"*.xlsx"}).size(), 1);
    EXPECT_EQ(QDir(folder + "Export/Morajeat_Auto/20260305").entryList({"*.xlsx"}).size(), 1);
}

CLINIC_ON_ENGINES(DayExportTest);

}  // namespace
