// A dental chart load on a busy centre's ten years of charts: 100,000 charts of 60 doctors
// (the note row, row 0 and six treatment rows each: 700,000 chart rows), filled once and kept.
// Cases: the chart as the chart window loads it, and the chart's printout built from it.
// Aim: 50 ms SQLite, 100 ms PostgreSQL.
#ifdef CLINIC_HAS_dental
#include "bench/BareReplay.h"
#include "bench/BenchSeries.h"
#include "bench/BenchSupport.h"
#include "bench/HandSql.h"
#include "dental/chart/ChartStore.h"
#include "dental/chart/ChartTeeth.h"
#include "dental/printout/ChartPrintout.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

// Both the fill target and the divisor that spreads the charts over the days, and the spacing of
// the measured keys also comes from it, so changing it shifts all three.
constexpr qint64 kCharts = 100000;

// Chart i: patient 1 + (7i mod 10^6) (a different patient per chart), doctor 1 + i mod 60,
// dated across ten years of 360 days; every tenth tooth planned, every seventh done.
QString patientOf(const QString& i) { return "(1 + (" + i + " * 7) % 1000000)"; }
QString doctorOf(const QString& i) { return "(1 + " + i + " % 60)"; }
// Integer division turns the chart number into a day index for dayOf: chart 1 gives 0 and chart
// 100000 gives 3599, so about 28 consecutive charts share a day.
QString dateOf(bool pg, const QString& i) {
    return bench::dayOf(pg, "(CAST(" + i + " - 1 AS BIGINT) * 3600 / " + QString::number(kCharts) + ")");
}

// Takes the first note row at or after id i, so a gap in the ids still yields a chart. Some row
// must have an id of at least i.
dental::chart::ChartKey keyOf(Database& db, qint64 i) {
    const Row r = db.first("SELECT code_bimar, code_pezeshk, tarikh FROM tarhe_dandan_sharh WHERE id >= ? ORDER BY id LIMIT 1", {i});
    return {r.integer("code_bimar"), r.integer("code_pezeshk"), r.text("tarikh")};
}

// Tops the tables up to kCharts and returns the shared database; the static flag limits the count
// and the fill to the first call in a process. The number of note rows already there serves as the
// resume point.
Database& chartData() {
    static bool done = false;
    Database& db = bench::database();
    if (done) return db;
    done = true;
    const bool pg = db.engine() == Engine::Postgres;
    const qint64 have = db.scalar("SELECT COUNT(*) FROM tarhe_dandan_sharh").toLongLong();
    if (have >= kCharts) return db;
    QElapsedTimer t;
    t.start();
    std::fprintf(stderr, "filling %lld dental charts ...\n", kCharts - have);
    QStringList cells, values;
    // Builds matching lists of column names and values for teeth 11 to 48. In chart 9, tooth 11
    // sums to 20 and gets 1, tooth 12 sums to 21 and gets NULL, tooth 13 gets 0. A sum of 70 fits
    // both tests and gets 1, because the first branch wins.
    for (int q = 1; q <= 4; ++q)
        for (int p = 1; p <= 8; ++p) {
            const QString tooth = QString::number(q * 10 + p);
            cells << "d" + tooth;
            values << "CASE WHEN (i + " + tooth + ") % 10 = 0 THEN 1 WHEN (i + " + tooth + ") % 7 = 0 THEN NULL ELSE 0 END";
        }
    const qint64 chunk = 20000;
    for (qint64 from = have + 1; from <= kCharts; from += chunk) {
        const qint64 to = std::min(kCharts, from + chunk - 1);
        // One transaction per chunk commits the note rows together with their treatment rows, so
        // an interrupted fill leaves no counted chart without its rows.
        Transaction tx(db);
        // Both inserts share this key text; the chart's rows are found only by patient, doctor and
        // date, so the two must agree.
        const QString key = patientOf("i") + ", " + doctorOf("i") + ", " + dateOf(pg, "i");
        db.exec("INSERT INTO tarhe_dandan_sharh (code_bimar, code_pezeshk, tarikh, sharh, editable, Adult)"
                " SELECT " + key + ", 'chart ' || i, 1, 1 FROM (" + bench::sequence(pg) + ") seq",
                {from, to});
        // The cross join writes seven rows per chart, r from 0 to 6, so a full chunk adds 140,000
        // rows. The tooth values don't depend on r; only the extra column differs, holding 3 on
        // row 2.
        db.exec("INSERT INTO tarhe_dandan (code_bimar, code_pezeshk, tarikh, code_tarhe_dandan, " + cells.join(", ") +
                    ", " + dental::chart::extraColumn(4) + ") SELECT " + key + ", r, " + values.join(", ") + ", CASE WHEN r = 2 THEN 3 ELSE 0 END"
                " FROM (" + bench::sequence(pg) + ") seq CROSS JOIN (SELECT 0 AS r UNION ALL SELECT 1 UNION ALL SELECT 2"
                " UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6) kinds",
                {from, to});
        tx.commit();
        std::fprintf(stderr, "  %lld charts, %lld s\n", to, t.elapsed() / 1000);
    }
    // A bare ANALYZE covers every table in SQLite, while PostgreSQL is given the two filled tables
    // by name.
    db.exec(pg ? "ANALYZE tarhe_dandan" : "ANALYZE");
    if (pg) db.exec("ANALYZE tarhe_dandan_sharh");
    std::fprintf(stderr, "filled in %lld s\n", t.elapsed() / 1000);
    return db;
}

// By hand: the chart's rows and its note row, every value read.
void chartByHand(bench::HandSql& hand, const dental::chart::ChartKey& key) {
    // Built on the first call and reused, with the column names taken from the chart module.
    static const QString rows = [] {
        QStringList cells;
        for (int t : dental::chart::teeth()) cells << dental::chart::toothColumn(t);
        for (int q = 1; q <= 4; ++q) cells << dental::chart::extraColumn(q);
        for (int t : dental::chart::primaryTeeth()) cells << dental::chart::primaryColumn(t);
        return "SELECT id, code_tarhe_dandan, " + cells.join(", ") +
               ", editable, insert_time, insert_user, edit_time, edit_user, row_version FROM tarhe_dandan"
               " WHERE code_bimar = ? AND code_pezeshk = ? AND tarikh = ? AND code_tarhe_dandan BETWEEN 0 AND 6";
    }();
    // The order must follow the placeholders of both queries: patient, doctor, date.
    const QVariantList k{key.patient, key.doctor, key.date};
    benchmark::DoNotOptimize(hand.rows("SELECT id, sharh, editable, Adult, insert_time, insert_user, edit_time, edit_user,"
                                       " row_version FROM tarhe_dandan_sharh WHERE code_bimar = ? AND code_pezeshk = ? AND tarikh = ?", k)
                                 .size() +
                             hand.rows(rows, k).size());
}

// The printout: the chart as above, the rows' names, the patient's and the doctor's names and
// the centre's title.
void chartPrintByHand(bench::HandSql& hand, const dental::chart::ChartKey& key) {
    chartByHand(hand, key);
    benchmark::DoNotOptimize(hand.rows("SELECT code_tarhe_dandan, name_tarhe_dandan FROM tarhe_dandan_itm").size() +
                             hand.rows("SELECT name, famil FROM bimaran WHERE code_bimar = ?", {key.patient}).size() +
                             hand.rows("SELECT name_pezeshk FROM pezeshkan WHERE code_pezeshk = ?", {key.doctor}).size() +
                             hand.rows("SELECT onvan FROM setting").size());
}

void BM_DentalChartLoad(benchmark::State& s) {
    Database& db = chartData();
    AppState& st = bench::state();
    std::vector<dental::chart::ChartKey> keys;
    // Looked up before measuring: ids 1983, 3983 and so on up to 99983, spread over the whole
    // fill.
    for (qint64 i = 1; i <= 50; ++i) keys.push_back(keyOf(db, i * (kCharts / 50) - 17));
    dental::chart::ChartStore store(db, st);
    bench::HandSql hand(db);
    bench::measure(s, db, "a dental chart loaded", [&](size_t i) {
        benchmark::DoNotOptimize(store.load(keys[i % keys.size()], [] { return true; }));
    }, {}, [&](size_t i) { chartByHand(hand, keys[i % keys.size()]); });
}

void BM_DentalChartPrintTexts(benchmark::State& s) {
    Database& db = chartData();
    AppState& st = bench::state();
    std::vector<dental::chart::ChartKey> keys;
    // The offset of 29 asks for ids 1971 to 99971, twelve below those of the load case, so the two
    // cases ask for different ids.
    for (qint64 i = 1; i <= 50; ++i) keys.push_back(keyOf(db, i * (kCharts / 50) - 29));
    bench::HandSql hand(db);
    bench::measure(s, db, "a dental chart's printout texts", [&](size_t i) {
        benchmark::DoNotOptimize(dental::chartPrint(db, st, keys[i % keys.size()]));
    }, {}, [&](size_t i) { chartPrintByHand(hand, keys[i % keys.size()]); });
}

}  // namespace

BENCHMARK(BM_DentalChartLoad)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DentalChartPrintTexts)->Unit(benchmark::kMillisecond)->Iterations(30);
#endif
