// The hospital bill window's criteria search over 100,000 bills: a family name that contains
// the typed text, an admission period and a flag, with the totals of the bill column.
#ifdef CLINIC_HAS_insurance
#include "bench/BenchSeries.h"
#include "bench/BenchSupport.h"
#include "insurance/hospital_search/BillSearch.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

constexpr int kBills = 100000;
const QString kMark = QStringLiteral("BENCH-BILLS-47");

// The bills of the run, made once and kept with the benchmark database: admission dates over
// ten years, one family name in 47 matching the search.
void searchBills(Database& db) {
    const bool pg = db.engine() == Engine::Postgres;
    if (db.scalar("SELECT COUNT(*) FROM sorat_hesabe_bimarestan WHERE shomare_morefi = ?", {kMark}).toInt() >= kBills)
        return;
    Transaction tx(db);
    db.execute("INSERT INTO sorat_hesabe_bimarestan (shomare_morefi, famil, name, tarikh_paziresh, zir_6_saat, "
               "printable, F_1_5, F_5_5, F_35_5) SELECT ?, CASE WHEN s.i % 47 = 0 THEN 'Karimabadi' ELSE 'famil' "
               "END, 'name', CAST(1394 + s.i % 10 AS VARCHAR(4)) || '/0' || CAST(s.i % 9 + 1 AS VARCHAR(2)) "
               "|| '/1' || CAST(s.i % 9 AS VARCHAR(2)), s.i % 2, 1, 100000, 2500, 102500 FROM (" +
                   bench::sequence(pg) + ") s",
               {kMark, 1, kBills});
    tx.commit();
}

void BM_HospitalBillCriteriaSearch(benchmark::State& s) {
    Database& db = bench::database();
    searchBills(db);
    insurance::hospital::BillCriteria c;
    c.famil = "rima";
    c.admissionFrom = "1402/01/01";
    c.admissionTo = "1402/12/29";
    c.zir6Enabled = true;
    c.zir6 = false;
    size_t listed = 0;
    for (auto _ : s) {
        const insurance::hospital::BillFilter f = insurance::hospital::criteriaFilter(c);
        listed = insurance::hospital::listBills(db, f).size();
        benchmark::DoNotOptimize(insurance::hospital::billTotals(db, f));
    }
    s.counters["listed"] = double(listed);
}
BENCHMARK(BM_HospitalBillCriteriaSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
#endif
