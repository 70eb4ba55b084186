// Timing of the grouped summaries on a large table. It runs only when
// CLINIC_SUMMARY_BENCH_ROWS names the number of visit lines to fill (a year of them).
#include "reception/report_templates/Summaries.h"
#include "reception/summaries/DeskSummaries.h"
#include "reception/summaries/DoctorServices.h"
#include "core/testing/TestDatabase.h"

#include <QElapsedTimer>
#include <cstdio>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

using SummariesBenchTest = test::DbTest;
CLINIC_ON_ENGINES(SummariesBenchTest);

// The rows are generated inside the database by one INSERT from a SELECT, and the codes are
// remainders of the line number i, so two runs of the same size fill the same values.
void fill(Database& db, qint64 lines) {
    const bool pg = db.engine() == Engine::Postgres;
    // Integer division spreads the lines over 360 days in rising order: with 720 lines, i = 1 and
    // 2 fall on day 0 and i = 720 gives 719 * 360 / 720 = 359.
    const QString d = "((i - 1) * 360 / " + QString::number(lines) + ")";   // day of the year, 0..359
    // Day 125 becomes month 125 / 30 + 1 = 5 and day 125 % 30 + 1 = 6, so 1403/05/06. The zero
    // padding matters because the filters compare dates as text.
    const QString day = pg ? "format('1403/%s/%s', lpad((" + d + " / 30 + 1)::text, 2, '0'), lpad((" + d +
                                 " % 30 + 1)::text, 2, '0'))"
                           : "printf('1403/%02d/%02d', " + d + " / 30 + 1, " + d + " % 30 + 1)";
    // Both forms bind the first and then the last number of a batch, so the same exec call serves
    // either engine.
    const QString seq = pg ? "SELECT CAST(g AS BIGINT) AS i FROM generate_series(CAST(? AS BIGINT), CAST(? AS BIGINT)) g"
                           : "WITH RECURSIVE s(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM s WHERE i < ?) SELECT i FROM s";
    // The two shares add up to the price to four decimals: i = 100 gives 3000.1234 = 900.0034 +
    // 2100.12.
    const QString sql = "INSERT INTO morajeat (code_morajeh, tarikh, code_mah, code_shift, code_user_insert, code_bimar,"
                        " code_bimeh, code_bakhsh, code_darman, code_pezeshk, code_pay, tedad_darman, r_azad, r_bimar,"
                        " r_bimeh, r_bed, r_bes) SELECT i, " + day + ", " + d + " / 30 + 1, 1 + i % 3, 1 + i % 10,"
                        " 1 + i % 50000, 1 + i % 5, 1 + i % 10, 1 + i % 200, 1 + i % 30, 1 + i % 4, 1,"
                        " (i % 97) * 1000 + 0.1234, (i % 97) * 300 + 0.0034, (i % 97) * 700 + 0.12,"
                        " (i % 97) * 300 + 0.0034, (i % 97) * 300 + 0.0034 FROM (" + seq + ") seq";
    // Each batch of 200000 commits on its own, which bounds the size of a transaction; 450000
    // lines give 1..200000, 200001..400000 and 400001..450000.
    for (qint64 from = 1; from <= lines; from += 200000) {
        Transaction tx(db);
        db.exec(sql, {from, std::min(lines, from + 199999)});
        tx.commit();
    }
    // Fresh statistics after the bulk insert let the planner choose its plans for the table as
    // filled.
    db.exec(pg ? "ANALYZE morajeat" : "ANALYZE");
}

// Prints each summary's time; the thresholds are the ones the desk is held to (a month under
// 300 ms, a year by date under 3 s).
TEST_P(SummariesBenchTest, GroupedSummariesOfAMonthAndAYear) {
    // An unset variable or one that is no integer reads as 0, which skips the test before anything
    // is filled.
    const qint64 lines = qEnvironmentVariableIntValue("CLINIC_SUMMARY_BENCH_ROWS");
    if (lines <= 0) GTEST_SKIP() << "set CLINIC_SUMMARY_BENCH_ROWS";
    fill(db, lines);
    visit::ListFilter month, year;
    month.add("m.tarikh BETWEEN ? AND ?", {"1403/05/01", "1403/05/31"});
    year.add("m.tarikh BETWEEN ? AND ?", {"1403/01/01", "1403/12/31"});
    // No expectation is set on the elapsed time, so the figures have to be read from the output.
    auto time = [&](const char* what, const std::function<int()>& f) {
        QElapsedTimer t;
        t.start();
        const int rows = f();
        std::printf("[bench %s, %lld lines] %s: %lld ms (%d rows)\n", db.engine() == Engine::Postgres ? "pg" : "sqlite",
                    lines, what, t.elapsed(), rows);
        return t.elapsed();
    };
    using report_templates::Summary;
    // SQLite's plans (the server cannot prepare an EXPLAIN with bound values).
    if (qEnvironmentVariableIsSet("CLINIC_SUMMARY_BENCH_PLAN") && db.engine() == Engine::Sqlite)
        for (const char* key : {"code_pezeshk", "code_bimar", "tarikh"})
            for (const Row& r : db.rows(QString("EXPLAIN QUERY PLAN ") +
                                            "SELECT m." + key + ", COUNT(*), SUM(CAST(ROUND(m.r_azad*10000) AS BIGINT))"
                                            " FROM morajeat m WHERE 1=1" + month.where + " GROUP BY m." + key,
                                        month.params))
                std::printf("[plan %s] %s\n", key, qPrintable(r.at(r.count() - 1).toString()));
    for (const char* name : {"N12", "N91", "N15", "N41", "N16", "N18", "N17", "N19", "N61"}) {
        const summaries::DeskSummary* s = summaries::findDeskSummary(name);
        time(name, [&] { return s->rows(db, month).rowCount(); });
    }
    time("by patient, unsorted", [&] { return report_templates::summary(db, month, Summary::Bimar).rowCount(); });
    time("N11 doctors per service", [&] { return summaries::doctorServices(db, month).services.rowCount(); });
    time("year by date", [&] { return report_templates::summary(db, year, Summary::Tarikh).rowCount(); });
}

}  // namespace
