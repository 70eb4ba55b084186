// Treatment plans: 400,000 plan lines of 20,000 patients over ten years (20 each), and one
// patient with a plan of 200 lines. Case: showing that patient's plan as the window does
// (the list with its names, and the totals of all lines and of the ticked ones).
#ifdef CLINIC_HAS_dental
#include "bench/BenchSupport.h"
#include "dental/plan/PlanStore.h"

#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

constexpr qint64 kPatients = 20000;
constexpr qint64 kPerPatient = 20;
constexpr qint64 kBigPlanPatient = kPatients + 1;
constexpr qint64 kBigPlanLines = 200;

QString sequence(bool pg) {
    return pg ? "SELECT CAST(g AS BIGINT) AS i FROM generate_series(CAST(? AS BIGINT), CAST(? AS BIGINT)) g"
              : "WITH RECURSIVE s(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM s WHERE i < ?) SELECT i FROM s";
}

QString dayOf(bool pg, const QString& d) {
    return pg ? "format('%s/%s/%s', 1393 + " + d + " / 360, lpad(((" + d + " % 360) / 30 + 1)::text, 2, '0'),"
                " lpad((" + d + " % 30 + 1)::text, 2, '0'))"
              : "printf('%d/%02d/%02d', 1393 + " + d + " / 360, (" + d + " % 360) / 30 + 1, " + d + " % 30 + 1)";
}

// Plan lines i of [from, to]: patient i % kPatients + 1, or the big plan's patient for the last ones.
void fillRange(Database& db, bool pg, qint64 from, qint64 to, const QString& patient) {
    db.exec("INSERT INTO tarhe_darman (tarikh, code_bimar, code_darman, sharh_darman, tedad_darman, meghdar, code_pezeshk,"
            " code_bimeh, code_bakhsh, code_yaraneh, code_mokammel, r_azad, r_bimar, r_bimeh, r_bed, done, transfer,"
            " selected, code_user_insert) SELECT " + dayOf(pg, "(i % 3600)") + ", " + patient +
                ", 1 + i % 50, 'tooth ' || i, 1, 30, 1 + i % 5, 1, 1, 1, 1, 1000 + i % 700, 300, 700 + i % 700,"
                " 300, i % 2, 0, CASE WHEN i % 3 = 0 THEN 1 ELSE 0 END, 1 FROM (" + sequence(pg) + ") q",
            {from, to});
}

Database& planData() {
    Database& db = bench::database();
    const bool pg = db.engine() == Engine::Postgres;
    const qint64 total = kPatients * kPerPatient;
    if (db.scalar("SELECT COUNT(*) FROM tarhe_darman").toLongLong() < total + kBigPlanLines) {
        std::fprintf(stderr, "filling treatment plans ...\n");
        db.exec("DELETE FROM tarhe_darman");
        Transaction tx(db);
        for (qint64 from = 1; from <= total; from += 100000)
            fillRange(db, pg, from, std::min(total, from + 99999), "1 + i % " + QString::number(kPatients));
        fillRange(db, pg, 1, kBigPlanLines, QString::number(kBigPlanPatient));
        tx.commit();
        if (pg) db.exec("ANALYZE tarhe_darman");
    }
    return db;
}

void BM_DentalPlanOfPatient(benchmark::State& s) {
    Database& db = planData();
    size_t rows = 0;
    for (auto _ : s) {
        rows = dental::plan::patientLines(db, kBigPlanPatient, false).size();
        benchmark::DoNotOptimize(dental::plan::totals(db, kBigPlanPatient, false));
        benchmark::DoNotOptimize(dental::plan::totals(db, kBigPlanPatient, true));
    }
    s.counters["rows"] = double(rows);
}
BENCHMARK(BM_DentalPlanOfPatient)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif
