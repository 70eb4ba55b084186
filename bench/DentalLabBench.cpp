// Dental-laboratory orders over ten years: 200,000 orders of 20 laboratories. Cases: the
// register's list of one laboratory's finished, invoiced, unposted month with its total,
// and posting that month (in a transaction rolled back after each run).
#ifdef CLINIC_HAS_dental
#include "bench/BenchSeries.h"
#include "bench/BenchSupport.h"
#include "dental/lab/LabPosting.h"
#include "dental/lab/LabRegister.h"

#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

constexpr qint64 kOrders = 200000;
constexpr int kLaboratories = 20;

Database& labData() {
    static bool done = false;
    Database& db = bench::database();
    if (done) return db;
    done = true;
    const bool pg = db.engine() == Engine::Postgres;
    if (db.scalar("SELECT COUNT(*) FROM moshtari WHERE code_moshtari BETWEEN 9001 AND ?", {9000 + kLaboratories}).toInt() == 0)
        for (int l = 1; l <= kLaboratories; ++l)
            db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil, daraje) VALUES (?, ?, ?, 2)",
                    {9000 + l, QString("Lab %1").arg(l), QString::number(30000 + l)});
    const qint64 have = db.scalar("SELECT COUNT(*) FROM labratvar").toLongLong();
    if (have >= kOrders) return db;
    std::fprintf(stderr, "filling %lld dental-laboratory orders ...\n", kOrders - have);
    const QString d = "(CAST(i - 1 AS BIGINT) * 3600 / " + QString::number(kOrders) + ")";
    Transaction tx(db);
    // Work comes back within weeks: only the last two months hold unfinished orders (one in
    // ten of them); four in five are invoiced, and finished, invoiced orders older than the
    // last year are posted.
    db.exec("INSERT INTO labratvar (code_bimar, code_pezeshk, code_darman, code_dastyar, code_moshtari, code_tarefeh,"
            " tarikh, taikh_tahvil, tarikh_alarm, tedad, code_range, etmam, sh_factor, r_bes, code_sabt_daem_Labratvar,"
            " code_user_insert)"
            " SELECT 2 + (i * 7919) % 999999, 1 + i % 60, 1 + i % 300, i % 10, 9001 + i % " + QString::number(kLaboratories) +
                ", 1 + i % 200, " + bench::dayOf(pg, d) + ", " + bench::dayOf(pg, d) + ", " + bench::dayOf(pg, d) + ", 1 + i % 3, 1 + i % 12,"
                " CASE WHEN i % 10 = 0 AND " + d + " >= 3540 THEN 0 ELSE 1 END, CASE WHEN i % 5 = 0 THEN 0 ELSE i END, 150000 * (1 + i % 3),"
                " CASE WHEN " + d + " < 3240 AND i % 5 <> 0 THEN 1 ELSE 0 END, 1"
            " FROM (" + bench::sequence(pg) + ") seq WHERE i > ?",
            {1, kOrders, have});
    tx.commit();
    db.exec(pg ? "ANALYZE labratvar" : "ANALYZE");
    return db;
}

dental::lab::LabFilter lastMonth() {
    dental::lab::LabFilter f;
    f.alarmFrom = "1402/11/01";
    f.alarmTo = "1402/11/30";
    f.finished = f.notPosted = f.hasInvoice = true;
    f.laboratory = "9007";
    return f;
}

void BM_DentalLabRegisterList(benchmark::State& s) {
    Database& db = labData();
    size_t rows = 0;
    for (auto _ : s) {
        rows = dental::lab::listOrders(db, lastMonth()).size();
        benchmark::DoNotOptimize(dental::lab::totalOf(db, lastMonth()));
    }
    s.counters["rows"] = double(rows);
}
BENCHMARK(BM_DentalLabRegisterList)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DentalLabRegisterOpen(benchmark::State& s) {
    Database& db = labData();
    size_t rows = 0;
    for (auto _ : s) rows = dental::lab::openOrders(db).size();
    s.counters["rows"] = double(rows);
}
BENCHMARK(BM_DentalLabRegisterOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DentalLabPostMonth(benchmark::State& s) {
    Database& db = labData();
    AppState st = bench::state();
    st.rights.insert("ab_insert_hesab", 1);
    st.Program_Tarikh = "1402/12/01";
    for (auto _ : s) {
        Transaction tx(db);   // rolled back: every run posts the same month
        const dental::lab::Outcome o = dental::lab::post(db, st, lastMonth());
        if (!o.ok) s.SkipWithError(o.message.toStdString().c_str());
    }
}
BENCHMARK(BM_DentalLabPostMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif
