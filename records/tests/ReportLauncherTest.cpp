/*
 * Tests the report launcher from the operations up to its window. Exec_Proc and runChosen are
 * called directly with filters and users, while TReport_F is driven through its boxes, with
 * showModal replaced so that a result is inspected without waiting for a user. The fixture seeds a
 * few visit lines whose expected totals the tests state in figures. Some tests register operations
 * of their own, so list sizes are compared with registeredOperations() and not with a fixed
 * number.
 */
#include "core/db/Schema.h"
#include "core/errors/InputError.h"
#include "core/money/Money.h"
#include "core/report_launcher/ChartSeries.h"
#include "core/report_launcher/ReportGrants.h"
#include "core/report_launcher/ReportLaunch.h"
#include "core/report_launcher/ReportOperations.h"
#include "core/report_launcher_ui/ResultWindows.h"
#include "core/report_launcher_ui/TReport_F.h"
#include "core/testing/TestDatabase.h"
#include "core/text/NumberInput.h"
#include "core/tests/RecordingReportHost.h"

#include <QAbstractItemModel>
#include <atomic>
#include <limits>
#include <QBarSeries>
#include <QChart>
#include <QDir>
#include "core/date/DateText.h"
#include <QLineEdit>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTableView>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reportlauncher;

namespace {

// Rows of the visit lines, patients and name tables the income operations read (the tables
// are the shared records' and the core's own).
void visitTables(Database& db) {
    for (int c = 1; c <= 3; ++c) {
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (?, ?)", {c, QStringLiteral("بخش %1").arg(c)});
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (?, ?)", {c, QStringLiteral("بیمه %1").arg(c)});
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (?, ?)", {c, QStringLiteral("دکتر %1").arg(c)});
    }
    // Patient 7 is the only one with a row here. Patient 5 has visit lines but no file, so the
    // unfiltered total also shows that such lines are not dropped.
    db.exec("INSERT INTO bimaran (code_bimar, sh_kargozini) VALUES (7, 'K-7')");
    struct Line { int code; const char* day; int bakhsh, pezeshk, bimeh, bimar; const char* ertebat; int bed; };
    const Line lines[] = {
        {1, "1402/01/05", 1, 1, 1, 5, "", 100},
        {2, "1402/01/10", 2, 2, 2, 7, "", 200},
        {3, "1402/02/01", 1, 3, 3, 5, "a'b", 400},
        {4, "1401/12/29", 3, 1, 1, 5, "", 800},
    };
    // The insurer pays 0 on these lines, so the free price, the patient's share and the payable
    // are one amount.
    for (const Line& l : lines)
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bakhsh, code_pezeshk, code_bimeh, code_bimar,"
                " code_ertebat, code_shift, tedad_darman, r_azad, r_bimar, r_bimeh, r_bed, r_bes)"
                " VALUES (?,?,?,?,?,?,?,1,1,?,?,0,?,0)",
                {l.code, QString::fromLatin1(l.day), l.bakhsh, l.pezeshk, l.bimeh, l.bimar, QString::fromLatin1(l.ertebat),
                 l.bed, l.bed, l.bed});
}

// Adds a column over all rows, so operations that group the same lines differently can be held to
// one figure.
Money total(const DataTable& t, const QString& column) {
    Money sum;
    for (int r = 0; r < t.rowCount(); ++r) sum = sum + Money::fromVariant(t.value(r, column));
    return sum;
}

// The user is an administrator, so operations run without grants; tests about grants work on a
// copy of the state with that flag off.
class ReportLauncherTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        visitTables(db);
        state.db = &db;
        state.Program_admin = true;
        state.Program_Code_User = 1;
        state.filter.reset({});
    }
};

TEST_P(ReportLauncherTest, FilterValuesAndCodeListsAreBoundAndFilter) {
    struct Case {
        const char* name;
        std::function<void(ReportFilter&)> set;
        int expectedBed;
    };
    const Case cases[] = {
        {"no filter", [](ReportFilter&) {}, 1500},
        {"date range", [](ReportFilter& f) { f.fday = "1402/01/01"; f.tday = "1402/01/31"; }, 300},
        {"single department within dates",
         [](ReportFilter& f) { f.fday = "1402/01/01"; f.tday = "1402/12/30"; f.code_bakhsh = 1; }, 500},
        {"department list", [](ReportFilter& f) { f.code_bakhsh_list = {1, 3}; }, 1300},
        {"doctor and insurer lists", [](ReportFilter& f) { f.code_pezeshk_list = {2, 3}; f.code_bimeh_list = {3}; }, 400},
        {"patient", [](ReportFilter& f) { f.code_bimar = 7; }, 200},
        {"personnel number", [](ReportFilter& f) { f.sh_kargozini = "K-7"; }, 200},
        {"a quote is a value", [](ReportFilter& f) { f.code_ertebat = "a'b"; }, 400},
        {"an injection is a value", [](ReportFilter& f) { f.code_ertebat = "' OR '1'='1"; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFilter f;
        c.set(f);
        // The four operations group by different columns, but a filter picks the same lines for
        // each, so their totals must agree.
        for (qint64 op : {101, 102, 103, 104}) {
            const DataTable t = Exec_Proc(db, state, op, f);
            ASSERT_FALSE(isFailureRow(t)) << op;
            EXPECT_EQ(total(t, "r_bed"), Money::whole(c.expectedBed)) << op;
        }
    }
    ReportFilter f;
    f.fday = "1402/01/01";
    const DataTable byDept = Exec_Proc(db, state, 101, f);
    ASSERT_EQ(byDept.fields().value(0), "dept_name");
    ASSERT_EQ(byDept.rowCount(), 2);
    EXPECT_EQ(byDept.value(0, "dept_name").toString(), QStringLiteral("بخش 1"));
    EXPECT_EQ(byDept.value(0, "tedad").toInt(), 2);
    EXPECT_EQ(Money::fromVariant(byDept.value(0, "r_bed")), Money::whole(500));
}

// A payment taken at the cash desk is a line of the cash-desk service: its money is income,
// but it is no service, so the income reports count what the desk's summaries count.
TEST_P(ReportLauncherTest, IncomeCountsServicesNotCashDeskPayments) {
    // The table may lack the column or have no row, and the UPDATE below would change nothing
    // without a row, so both are provided first.
    schema::ensureTable(db, "settinga", {"code_darman_daryaft_sandogh INTEGER"});
    if (db.scalar("SELECT COUNT(*) FROM settinga").toInt() == 0) db.exec("INSERT INTO settinga (code_darman_daryaft_sandogh) VALUES (NULL)");
    db.exec("UPDATE settinga SET code_darman_daryaft_sandogh = 900");
    // Gives the seeded lines a service other than 900, so that only the line added next is a
    // cash-desk payment.
    db.exec("UPDATE morajeat SET code_darman = 5");
    db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bakhsh, code_pezeshk, code_bimeh, code_bimar, code_darman,"
            " code_shift, r_azad, r_bimar, r_bimeh, r_bed, r_bes) VALUES (5, '1402/01/06', 1, 1, 1, 5, 900, 1, 0, 0, 0, 0, 700)");
    ReportFilter f;
    f.fday = "1402/01/01";
    f.tday = "1402/01/31";
    const DataTable byDoctor = Exec_Proc(db, state, 102, f);
    ASSERT_FALSE(isFailureRow(byDoctor));
    ASSERT_EQ(byDoctor.rowCount(), 2);
    EXPECT_EQ(byDoctor.value(0, "name_pezeshk").toString(), QStringLiteral("دکتر 1"));
    EXPECT_EQ(byDoctor.value(0, "tedad").toInt(), 1) << "the payment line is no service";
    EXPECT_EQ(Money::fromVariant(byDoctor.value(0, "r_bes")), Money::whole(700)) << "its money still counts";
}

// A refunded line keeps its row with every amount and its count 0: it is no service any
// more, and a line of two services counts two, in every income operation as in the day's
// work summary.
TEST_P(ReportLauncherTest, IncomeCountsServicesAsTheDaySummaryDoes) {
    db.exec("UPDATE morajeat SET tedad_darman = 2 WHERE code_morajeh = 1");
    db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bakhsh, code_pezeshk, code_bimeh, code_bimar, code_darman,"
            " code_shift, tedad_darman, esterdad, r_azad, r_bimar, r_bimeh, r_bed, r_bes)"
            " VALUES (6, '1402/01/05', 1, 1, 1, 5, 7, 1, 0, 1, 0, 0, 0, 0, 0)");
    ReportFilter f;
    f.fday = "1402/01/05";
    f.tday = "1402/01/05";
    for (qint64 op : {101, 102, 103, 104}) {
        const DataTable t = Exec_Proc(db, state, op, f);
        ASSERT_FALSE(isFailureRow(t)) << op;
        ASSERT_EQ(t.rowCount(), 1) << op;
        EXPECT_EQ(t.value(0, "tedad").toInt(), 2) << op << ": the two services, not the refunded line";
        EXPECT_EQ(Money::fromVariant(t.value(0, "r_bed")), Money::whole(100)) << op;
    }
}

TEST_P(ReportLauncherTest, GrantsLetAdministratorsRunAllAndUsersOnlyWhatWasTicked) {
    const DataTable all = Exec_Proc(db, state, kPermissionList, {});
    EXPECT_EQ(all.fields(), (QStringList{"c_permission", "n_permission", "report_operation"}));
    EXPECT_EQ(all.rowCount(), int(registeredOperations().size()));

    // User 5 must end with 102 alone: it is ticked twice, 103 is ticked and taken back, and 101
    // belongs to user 6.
    setGrant(db, state, 5, 102, true);
    setGrant(db, state, 5, 102, true);   // ticked twice: still one grant
    setGrant(db, state, 5, 103, true);
    setGrant(db, state, 5, 103, false);
    setGrant(db, state, 6, 101, true);

    AppState user = state;
    user.Program_admin = false;
    user.Program_Code_User = 5;
    const DataTable mine = Exec_Proc(db, user, kPermissionList, {});
    ASSERT_EQ(mine.rowCount(), 1);
    EXPECT_EQ(mine.value(0, "c_permission").toLongLong(), 102);
    EXPECT_FALSE(isFailureRow(Exec_Proc(db, user, 102, {})));
    // A run without a grant is answered with a failure row, whereas a user who is no administrator
    // and tries to give a grant gets an exception.
    const DataTable refused = Exec_Proc(db, user, 101, {});
    ASSERT_TRUE(isFailureRow(refused));
    EXPECT_EQ(refused.value(0, "s_message").toString(), "No Permission");
    EXPECT_THROW(setGrant(db, user, 5, 101, true), InputError);
    // An unknown operation is a failure row even for an administrator.
    EXPECT_TRUE(isFailureRow(Exec_Proc(db, state, 999999, {})));
}

TEST_P(ReportLauncherTest, FailureRowStopsTheRunWithItsMessage) {
    // The operation reports its failure as a table; the launcher has to recognise that row and
    // turn its three fields into the message.
    registerOperation({9001, "Failing", "fails", [](Database&, const AppState&, const ReportFilter&, progress::Progress&) {
                           return failureTable(0, "bad period", "1402");
                       }});
    // Has a column but no rows, which is the case of nothing found and not of a failure.
    registerOperation({9002, "Empty", "nothing", [](Database&, const AppState&, const ReportFilter&, progress::Progress&) {
                           return DataTable({"a"});
                       }});
    const LaunchOutcome failed = runChosen(db, state, {9001, "Failing", "fails"});
    EXPECT_EQ(failed.kind, LaunchOutcome::Kind::Failed);
    EXPECT_EQ(failed.message, "s_result=0\n\rs_message=bad period\n\rs_param=1402\n\r");
    const LaunchOutcome empty = runChosen(db, state, {9002, "Empty", "nothing"});
    EXPECT_EQ(empty.kind, LaunchOutcome::Kind::NoRecord);
    EXPECT_EQ(empty.message, "): No Record   \n\r\n\r9002\n\r\n\rEmpty\n\r\n\rnothing");
    // Code 0 stands for no operation chosen, so the run is skipped without a message kind of its
    // own.
    EXPECT_EQ(runChosen(db, state, {0, "x", "y"}).kind, LaunchOutcome::Kind::Skipped);
    EXPECT_EQ(runChosen(db, state, {101, "Income_Bakhsh", ""}).kind, LaunchOutcome::Kind::Ready);
}

// The window: a search narrows the list and the run takes the operation under the cursor
// of the narrowed list; a user without grants is told so.
TEST_P(ReportLauncherTest, LauncherRunsTheSearchedOperationIntoTheGrid) {
    test::RecordingReportHost host;
    TReport_F w(state);
    EXPECT_EQ(w.listedOperations(), int(registeredOperations().size()));
    w.setSearch(QStringLiteral(" بیمه "));
    ASSERT_EQ(w.listedOperations(), 1);
    w.selectOperation(0);
    QStringList grids;
    // Runs in place of the modal loop. The title and the first column header are noted together,
    // so the check below shows both which operation ran and that its own table reached the grid.
    w.showModal = [&](QDialog& d) {
        auto* grid = d.findChild<QTableView*>();
        ASSERT_NE(grid, nullptr);
        grids << d.windowTitle() << grid->model()->headerData(0, Qt::Horizontal).toString();
    };
    w.setOutput(Output::Form);
    w.runSelected();
    EXPECT_EQ(grids, (QStringList{QStringLiteral("Income_Bimeh     103      درآمد به تفکیک بیمه"), "name_bimeh"}));
    EXPECT_TRUE(host.messages.isEmpty());

    // User 42 has no grants, so the list is empty and the message comes while the window is being
    // built, before any run.
    AppState user = state;
    user.Program_admin = false;
    user.Program_Code_User = 42;
    TReport_F denied(user);
    EXPECT_EQ(denied.listedOperations(), 0);
    EXPECT_EQ(host.messages, QStringList{kNoOperations});
}

// The date boxes run the same report whichever digits the days are typed in: the operations
// compare the bounds with the stored days.
TEST_P(ReportLauncherTest, DateBoundsTypedInAnyDigitsRunTheSameReport) {
    test::RecordingReportHost host;
    TReport_F w(state);
    w.setSearch(QStringLiteral(" بیمه "));
    ASSERT_EQ(w.listedOperations(), 1);
    w.selectOperation(0);
    w.setOutput(Output::Form);
    QList<int> rows;
    w.showModal = [&](QDialog& d) {
        auto* grid = d.findChild<QTableView*>();
        rows << (grid ? grid->model()->rowCount() : -1);
    };
    auto* from = w.findChild<QLineEdit*>("fday");
    auto* to = w.findChild<QLineEdit*>("tday");
    ASSERT_TRUE(from && to);
    // The same January in Latin, Persian and Arabic-Indic digits. The last pair also leaves out
    // the leading zeros; compared as text, "1402/1/1" would sort after "1402/01/05", so the bounds
    // have to be brought to the stored form first.
    const struct { const char* from; const char* to; } typed[] = {
        {"1402/01/01", "1402/01/31"},
        {"\u06F1\u06F4\u06F0\u06F2/\u06F0\u06F1/\u06F0\u06F1", "\u06F1\u06F4\u06F0\u06F2/\u06F0\u06F1/\u06F3\u06F1"},
        {"\u0661\u0664\u0660\u0662/\u0661/\u0661", "\u0661\u0664\u0660\u0662/\u0661/\u0663\u0661"},
    };
    for (const auto& t : typed) {
        from->setText(QString::fromUtf8(t.from));
        to->setText(QString::fromUtf8(t.to));
        w.runSelected();
    }
    EXPECT_EQ(rows, (QList<int>{2, 2, 2})) << "the two insurers of the two January lines, from every digit set";
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(" | ").toStdString();
    // A bound that names no day runs nothing: as text "1/9/27" would reach back to the first line.
    for (const char* bad : {"1/9/27", "\u06F1\u06F4\u06F0\u06F2/13/01", "abc"}) {
        // Cleared on each pass so that the refusal of this bound is compared alone. The number of
        // collected results stays at 3, which shows that no further report was opened.
        host.messages.clear();
        from->setText(QString::fromUtf8(bad));
        w.runSelected();
        EXPECT_EQ(rows.size(), 3) << bad;
        EXPECT_EQ(host.messages, QStringList{date::badDateText(QStringLiteral("از تاریخ"), QString::fromUtf8(bad))}) << bad;
    }
}

// An operation whose short name is no plain file name never names a template or workbook;
// the chart gets one bar set per number column.
TEST_P(ReportLauncherTest, UnsafeNameNamesNoFileAndChartGetsTheNumberColumns) {
    // It returns a row, so the run cannot end early as an empty result and the name is what stops
    // it.
    registerOperation({9003, "../../outside", "escape attempt", [](Database&, const AppState&, const ReportFilter&, progress::Progress&) {
                           DataTable t({"a", "b"});
                           t.addRow({1, 2});
                           return t;
                       }});
    test::RecordingReportHost host;
    TReport_F w(state);
    w.ask = [](const QString&) { return true; };
    int charts = 0;
    // Starts at -1 so that a chart window that never opened differs from a chart without bar sets.
    qsizetype sets = -1;
    w.showModal = [&](QDialog& d) {
        if (auto* c = dynamic_cast<TChart_Show_F*>(&d)) {
            ++charts;
            const auto series = c->chart()->series();
            sets = series.isEmpty() ? 0 : static_cast<QBarSeries*>(series.front())->count();
        }
    };
    w.setSearch("escape");
    w.selectOperation(0);
    // These three outputs name a file after the operation, so each must refuse with the same
    // message and leave no preview, design or folder behind.
    for (Output o : {Output::Print, Output::Design, Output::Excel}) {
        w.setOutput(o);
        w.runSelected();
    }
    EXPECT_EQ(host.messages, QStringList(3, unsafeNameMessage("../../outside")));
    EXPECT_TRUE(host.previews.isEmpty());
    EXPECT_TRUE(host.designs.isEmpty());
    EXPECT_FALSE(QDir(home->path()).exists("FR")) << "no template folder made for it";

    w.setSearch(QStringLiteral("بخش"));
    w.selectOperation(0);
    w.setOutput(Output::Chart);
    w.runSelected();
    EXPECT_EQ(charts, 1);
    EXPECT_EQ(sets, 6);   // tedad and the five amounts; dept_name labels them
}

// A run counts its rows in the box as they are read, off the window; Cancel returns at once
// while the operation is still busy, which is told to stop and ends unseen.
TEST_P(ReportLauncherTest, RunCountsItsRowsInTheBoxAndCancelReturnsAtOnce) {
    // Shared between the operation's thread and the window's, hence atomic. The gate is held by
    // shared pointer because a cancelled operation goes on after runSelected has returned, and the
    // registered function keeps its own copy.
    struct Gate {
        std::atomic<bool> open{false}, toldToStop{false}, ended{false};
    };
    auto gate = std::make_shared<Gate>();
    registerOperation({9004, "Counted", QStringLiteral("شمارش رديف ها"),
                       [gate](Database& d, const AppState&, const ReportFilter&, progress::Progress& p) {
                           // Passing the progress object lets the reading of 1200 rows show in the
                           // wait box. The loop after it holds the operation open, so the box can
                           // be observed with all rows counted.
                           DataTable t = DataTable::fromQuery(
                               d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                                      "SELECT i FROM n"),
                               p);
                           // A long statement, which hears no stop.
                           while (!gate->open) QThread::msleep(5);
                           // The stop request is stored before `ended`, so a test that has seen
                           // `ended` can rely on it.
                           gate->toldToStop = p.stopRequested();
                           gate->ended = true;
                           return t;
                       }});
    test::RecordingReportHost host;
    TReport_F w(state);
    w.show();
    int shownRows = -1;
    w.showModal = [&](QDialog& d) {
        if (auto* grid = d.findChild<QTableView*>()) shownRows = grid->model()->rowCount();
    };
    w.setSearch(QStringLiteral("شمارش"));
    ASSERT_EQ(w.listedOperations(), 1);
    w.selectOperation(0);
    w.setOutput(Output::Form);
    // The cancelled pass comes first, so the second also shows that the same window runs the
    // operation whole afterwards.
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "whole");
        gate->open = false;
        gate->ended = false;
        shownRows = -1;
        QString counted;
        QTimer watch;
        // Fires while runSelected waits, and passes over each tick until the box is visible and
        // its label speaks of rows. Then it either opens the gate, letting the operation finish,
        // or presses Cancel with the gate still shut.
        QObject::connect(&watch, &QTimer::timeout, &w, [&] {
            auto* box = w.findChild<QProgressDialog*>("Report_Run_Wait");
            if (!box || !box->isVisible() || !box->labelText().contains(QStringLiteral("رديف"))) return;
            counted = box->labelText();
            if (!cancel) gate->open = true;
            else if (auto* b = box->findChild<QPushButton*>(); b && b->isEnabled()) b->click();
        });
        watch.start(10);
        w.runSelected();
        watch.stop();
        EXPECT_TRUE(counted.contains(QLocale::c().toString(1200))) << counted.toStdString();
        if (cancel) {
            EXPECT_EQ(shownRows, -1) << "nothing shown";
            // The gate is still shut here, so runSelected can only have returned without waiting
            // for the operation.
            EXPECT_FALSE(gate->ended) << "the window did not wait for the operation";
            gate->open = true;
            // The cancelled operation must be over before the next pass shuts the gate again, or
            // both would share its flags.
            EXPECT_TRUE(QTest::qWaitFor([&] { return gate->ended.load(); }, 5000));
            EXPECT_TRUE(gate->toldToStop);
        } else {
            EXPECT_EQ(shownRows, 1200);
            EXPECT_TRUE(gate->ended);
        }
    }
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('\n').toStdString();
}

CLINIC_ON_ENGINES(ReportLauncherTest);

TEST(ReportLauncherNames, OnlyPlainNamesNameAFile) {
    // Letters of any script, digits, an underscore, a hyphen and single inner spaces pass.
    // Separators, a colon, a dot anywhere, a leading space and a double space do not, and neither
    // does an empty name.
    const std::pair<const char*, bool> cases[] = {
        {"Income_Bakhsh", true}, {"Income-2 day", true}, {"درآمد_بخش", true},
        {"", false},           {"../Income", false},  {"a/b", false},
        {"a\\b", false},       {"C:x", false},        {".hidden", false},
        {" lead", false},      {"x.html", false},     {"a  b", false},
    };
    for (const auto& [name, ok] : cases) EXPECT_EQ(isSafeFileName(QString::fromUtf8(name)), ok) << name;
    // A name made of plain letters is still refused when it is 101 characters long.
    EXPECT_FALSE(isSafeFileName(QString(101, 'a')));
}

TEST(ReportLauncherNames, ChartLabelsByDepartmentElseFirstColumn) {
    // dept_name gives the labels although it stands second. tedad is left out as the first column,
    // so r_bed remains as the only bar set.
    DataTable t({"tedad", "dept_name", "r_bed"});
    t.addRow({3, QStringLiteral("قلب"), 1500});
    const ChartData c = chartData(t);
    EXPECT_EQ(c.labels, QStringList{QStringLiteral("قلب")});
    ASSERT_EQ(c.sets.size(), 1);   // the label column is no series; the first column never is
    EXPECT_EQ(c.sets[0].title, "r_bed");
    EXPECT_EQ(c.sets[0].values, QList<double>{1500});

    // With a single column, that column supplies the labels and nothing is left to draw.
    DataTable single({"tarikh"});
    single.addRow({"1402/01/01"});
    EXPECT_TRUE(chartData(single).sets.isEmpty());
    EXPECT_EQ(chartData(single).labels, QStringList{"1402/01/01"});
}

TEST(ReportLauncherNames, FailureRowIsExactlyThreeColumnsAndResultBelowOne) {
    struct Case { QStringList fields; QVariantList row; bool failure; };
    const QStringList three{"s_result", "s_message", "s_param"};
    // The names must match in case and order, and the result may come as a number or as text. "x"
    // shows that the conversion itself must be checked: a failed toInt gives 0, which would pass
    // for a result below 1.
    const Case cases[] = {
        {three, {0, "m", "p"}, true},
        {three, {"-1", "m", "p"}, true},
        {three, {1, "m", "p"}, false},
        {three, {"x", "m", "p"}, false},
        {{"S_Result", "s_message", "s_param"}, {0, "m", "p"}, false},
        {{"s_message", "s_result", "s_param"}, {0, "m", "p"}, false},
        {{"s_result", "s_message", "s_param", "extra"}, {0, "m", "p", 1}, false},
    };
    for (const Case& c : cases) {
        DataTable t(c.fields);
        t.addRow(c.row);
        EXPECT_EQ(isFailureRow(t), c.failure) << c.fields.join(',').toStdString() << c.row.value(0).toString().toStdString();
    }
    // Two rows are data, even when each alone would be a failure row.
    DataTable two(three);
    two.addRow({0, "a", "b"});
    two.addRow({0, "a", "b"});
    EXPECT_FALSE(isFailureRow(two));
}

}  // namespace

// A code box takes only what the INTEGER code columns hold on both engines: beyond it the
// run is refused with the box's message (PostgreSQL would answer with a raw driver error).
TEST_P(ReportLauncherTest, CodesOutsideTheColumnsRangeAreRefusedBeforeTheRun) {
    test::RecordingReportHost host;
    TReport_F w(state);
    w.setSearch(QStringLiteral(" بیمه "));
    ASSERT_EQ(w.listedOperations(), 1);
    w.selectOperation(0);
    int runs = 0;
    w.showModal = [&](QDialog&) { ++runs; };
    w.setOutput(Output::Form);
    auto* box = w.findChild<QLineEdit*>("code_bimar");
    ASSERT_NE(box, nullptr);
    // The first two are the ends of the 64-bit range, which still parse as numbers; the other two
    // lie one step outside the 32-bit range on either side.
    for (const char* typed : {"-9223372036854775808", "9223372036854775807", "2147483648", "-2147483649"}) {
        host.messages.clear();
        box->setText(typed);
        w.runSelected();
        EXPECT_EQ(host.messages, QStringList{text::numberTooLargeText(QStringLiteral("کد بیمار"))}) << typed;
    }
    EXPECT_EQ(runs, 0);
    // The largest code the columns hold runs (and finds nobody).
    host.messages.clear();
    // Finding nobody may bring a message of its own, so only the absence of the range message is
    // checked.
    box->setText("2147483647");
    w.runSelected();
    EXPECT_FALSE(host.messages.contains(text::numberTooLargeText(QStringLiteral("کد بیمار"))));
}

// A code that reaches the run without a box (kept from another search, handed over) meets
// the same check at the run itself, with the box's caption, on both engines alike.
TEST_P(ReportLauncherTest, CodesHandedToTheRunAreCheckedThere) {
    const struct {
        // A pointer to member lets one loop set different code fields of the filter.
        qint64 ReportFilter::*code;
        qint64 value;
        const char* caption;
    } cases[] = {
        {&ReportFilter::code_bimar, std::numeric_limits<qint64>::min(), "کد بیمار"},
        {&ReportFilter::code_bimar, qint64(std::numeric_limits<qint32>::max()) + 1, "کد بیمار"},
        {&ReportFilter::code_pezeshk, std::numeric_limits<qint64>::max(), "پزشک"},
    };
    for (const auto& c : cases) {
        ReportFilter f;
        f.*(c.code) = c.value;
        try {
            // The refusal is an InputError and not a failure row, so reaching the next line means
            // that the code was let through.
            Exec_Proc(db, state, 101, f);
            ADD_FAILURE() << c.value << " ran";
        } catch (const InputError& e) {
            EXPECT_EQ(e.message(), text::numberTooLargeText(QString::fromUtf8(c.caption))) << c.value;
        }
    }
    ReportFilter f;
    // The lowest 32-bit value is still inside the range; it matches no patient, and an empty
    // result is no failure row.
    f.code_bimar = std::numeric_limits<qint32>::min();
    EXPECT_FALSE(isFailureRow(Exec_Proc(db, state, 101, f)));
}
