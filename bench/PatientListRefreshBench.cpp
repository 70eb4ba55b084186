// Refreshing the figures of the registry's listed patients (balance and sums, last visit,
// visit days) for a list of 100 patients, on ten years of visit lines (the lines the
// reception benchmark fills: run it once first). Aim: 50 ms SQLite, 100 ms PostgreSQL.
#if defined(CLINIC_HAS_patients) && defined(CLINIC_HAS_reception)
#include "bench/BareReplay.h"
#include "bench/BenchSupport.h"
#include "patients/list_updates/ListRefresh.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

void BM_RefreshHundredListedPatients(benchmark::State& s) {
    Database& db = bench::database();
    if (db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong() < 1000000) {
        s.SkipWithError("the visit lines are not filled: run the reception benchmarks first");
        return;
    }
    bench::measure(s, db, "refreshing 100 listed patients", [&](size_t i) {
        // A different hundred each time: the list after a search, not one cached page.
        const qint64 from = 10000 + qint64(i % 500) * 1000;
        const patients::PatientFilter scope{Conditions().add("code_bimar BETWEEN ? AND ?", {from, from + 99}), {}};
        patients::listupd::refreshDebts(db, scope);
        patients::listupd::refreshLastVisit(db, scope);
        patients::listupd::refreshVisitCount(db, scope);
    });
}

}  // namespace

BENCHMARK(BM_RefreshHundredListedPatients)->Unit(benchmark::kMillisecond)->Iterations(30);
#endif
