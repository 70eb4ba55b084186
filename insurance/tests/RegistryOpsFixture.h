/*
 * Builds a seeded database for tests of the registry's commands and lets them run without a
 * window. SetUp fills the tables through DbTest's db and then builds the filter that selects the
 * month under test. A Context made afterwards copies that filter and stands in for the window,
 * recording what a command asks of it. The run helper looks a command up by object name and
 * installs the answer to its questions first, so tests can check the database, the Context's
 * counters and the recorded questions afterwards.
 */
#pragma once
// A small registry: three sheets in the search (1402/05), listed by insurance number
// descending (102, 101, 103 — not their codes' order), and sheet 104 of another month
// outside it. 101: doctor 12, two lines, page 7; 102: doctor 13, one line, page 12;
// 103: a doctor not in the doctors table, no lines, no page; 104: one line.
#include "core/desktop_db/DesktopExport.h"
#include "core/testing/TestDatabase.h"
#include "core/tests/RecordingReportHost.h"
#include "insurance/registry_ui/RegistryCommands.h"

#include <QStringList>

namespace clinic::test {

class RegistryOpsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db.execute("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, code_takhasos) VALUES (?, ?, ?)", {12, "Dr A", 31});
        db.execute("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, code_takhasos) VALUES (?, ?, ?)", {13, "Dr B", 44});
        db.execute("INSERT INTO darmanha (code_darman, name_darman, code_ertebat) VALUES (?, ?, ?)", {7, "Visit", "97010"});
        db.execute("INSERT INTO darmanha (code_darman, name_darman, code_ertebat) VALUES (?, ?, ?)", {8, "Xray", "97025"});
        for (int b : {1, 2, 3, 4})
            db.execute("INSERT INTO bimaran (code_bimar, name, famil) VALUES (?, ?, ?)",
                       {b, QStringLiteral("N%1").arg(b), QStringLiteral("F%1").arg(b)});
        db.execute("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (?, ?)", {5, "Ins5"});
        db.execute("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (?, ?)", {6, "Ins6"});
        db.execute("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (?, ?)", {1, "Dep1"});
        db.execute("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (?, ?)", {2, "Dep2"});
        const QString sheet =
            "INSERT INTO noskhehha (code_noskheh, code_bimar, code_pezeshk, code_bimeh, code_bakhsh, code_shift, "
            "tarikh_noskheh, tarikh, sh_bimeh, shomare_safeh_noskheh, radif, r_noskheh, r_bimar, r_bimeh, r_bes, code_takhasos) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // The patient's and the insurer's parts add up to the sheet's amount, 300 + 700 = 1000.
        // The two dates differ by a day, so a result shows which of them was read. The space at
        // the end of "123 " is part of the data, and a list test searches for it.
        db.execute(sheet, {101, 1, 12, 5, 1, 1, "1402/05/10", "1402/05/09", "123 ", 7, 9, 1000, 300, 700, 50, 0});
        db.execute(sheet, {102, 2, 13, 6, 2, 2, "1402/05/20", "1402/05/19", "456", 12, 9, 1000, 250, 750, 60, 0});
        // The amounts are null rather than zero, so sums that include this sheet must come out as
        // if it added nothing: insurer 5 has sheets 101 and 103 but still totals 1000.
        db.execute(sheet, {103, 3, 99, 5, 2, 2, "1402/05/25", "1402/05/25", "010", QVariant(), 9, QVariant(), QVariant(),
                           QVariant(), 0, 5});
        // Shares its doctor, insurer, department and shift with 101 and is dated one day past the
        // month. A query that drops the filter therefore shows up in the sums, giving 3000 instead
        // of 1000 for insurer 5.
        db.execute(sheet, {104, 4, 12, 5, 1, 1, "1402/06/01", "1402/06/01", "999", 1, 9, 2000, 600, 1400, 70, 0});
        const QString line = "INSERT INTO morajeat (code_morajeh, code_noskheh, code_bimar, code_darman, sharh_darman, "
                             "tarikh, tarikh_noskheh, code_pezeshk, r_azad, r_bimeh, r_bimar) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // The lines of 101 add up to their sheet: 400 + 600 = 1000, 280 + 420 = 700 and 120 + 180
        // = 300. Their dates and doctor 77 differ from the sheet's on purpose of telling the two
        // sources apart, and 2002 goes in before 2001 so insertion order is not code order.
        db.execute(line, {2002, 101, 1, 8, "chest", "1402/04/01", "1402/04/01", 77, 400, 280, 120});
        db.execute(line, {2001, 101, 1, 7, "", "1402/04/01", "1402/04/01", 77, 600, 420, 180});
        db.execute(line, {2003, 102, 2, 7, "x", "1402/04/02", "1402/04/02", 77, 1000, 750, 250});
        db.execute(line, {2004, 104, 4, 7, "", "1402/04/03", "1402/04/03", 77, 2000, 1400, 600});
        // Both ends are inclusive. Dates are zero-padded with the year first, so comparing them as
        // text follows the calendar.
        filter.where.add("n.tarikh_noskheh BETWEEN ? AND ?", {"1402/05/01", "1402/05/31"});
        filter.titleSort = {"sh_bimeh", true};
        state.Program_Name_User = "u";
        state.Program_Code_User = 1;
        state.Program_Tarikh = "1402/07/01";
    }
    void TearDown() override {
        // The handler set by run captures this fixture, so it must be gone before the fixture is
        // destroyed.
        desktop_db::setHostAsk({});
        DbTest::TearDown();
    }

    // The column name is pasted into the SQL and must be a literal from the test; only the code is
    // bound.
    QVariant sheetValue(qint64 code, const QString& column) {
        return db.scalar("SELECT " + column + " FROM noskhehha WHERE code_noskheh = ?", {code});
    }
    QVariant lineValue(qint64 code, const QString& column) {
        return db.scalar("SELECT " + column + " FROM morajeat WHERE code_morajeh = ?", {code});
    }
    qint64 count(const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params).toLongLong(); }

    // The registry as a command sees it, over this fixture's search.
    struct Context : insurance::registry::RegistryContext {
        RegistryOpsTest& t;
        // Two separate copies taken at construction: a test can narrow one without touching the
        // other, and later changes to the fixture's filter do not reach them.
        insurance::claims::SheetFilter search, summaries;
        qint64 current = 0;
        insurance::registry::RegistryInputs boxes;
        int reloads = 0, searches = 0;
        QStringList progress;
        explicit Context(RegistryOpsTest& test) : t(test), search(test.filter), summaries(test.filter) {}
        Database& db() override { return t.db; }
        AppState& state() override { return t.state; }
        QWidget* window() override { return nullptr; }
        insurance::claims::SheetFilter lastSearch() const override { return search; }
        insurance::claims::SheetFilter summaryFilter() override { return summaries; }
        // Only counts the request; the search filter stays as the test left it.
        void runSearch() override { ++searches; }
        qint64 currentSheet() const override { return current; }
        // The grids' sheet as read when the command started, unless a test set what was shown.
        std::optional<insurance::sheetdeletes::ShownSheet> shown;
        insurance::sheetdeletes::ShownSheet shownSheet() const override {
            // Without a set value the sheet is read at this call, so a test must set shown to make
            // it differ from what is stored.
            return shown ? *shown : insurance::sheetdeletes::readShownSheet(t.db, current);
        }
        insurance::registry::RegistryInputs inputs() const override { return boxes; }
        void setProgress(const QString& text) override { progress << text; }
        void reload() override { ++reloads; }
        void move(Move) override {}
    };

    // Runs a command by its object name, answering every question with `answer`; the
    // questions asked are kept.
    void run(const QString& objectName, Context& c, bool answer = true) {
        // Stays installed after run returns, until the next run or TearDown replaces it. The list
        // of questions is not emptied between runs.
        desktop_db::setHostAsk([this, answer](const QString& q) {
            asked << q;
            return answer;
        });
        for (const insurance::registry::RegistryCommand& cmd : insurance::registry::registryCommands())
            if (cmd.objectName == objectName) {
                cmd.run(c);
                return;
            }
        // Reached only when no name matched, so a misspelt command fails the test instead of
        // passing unnoticed.
        ADD_FAILURE() << "no command " << objectName.toStdString();
    }

    insurance::claims::SheetFilter filter;
    // Previews pile up within a test: the second command's preview is at index 1.
    RecordingReportHost host;
    QStringList asked;
};

}  // namespace clinic::test
