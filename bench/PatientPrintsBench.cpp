// The registry's debtor list over ten years of visit lines (the lines the reception
// benchmark fills: run it once first). Aim: under 3 s on both engines.
#ifdef CLINIC_HAS_patients
#include "bench/BareReplay.h"
#include "bench/BenchSupport.h"
#include "patients/prints/Sheets.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

void BM_DebtorList(benchmark::State& s) {
    Database& db = bench::database();
    if (db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong() < 1000000) {
        s.SkipWithError("the visit lines are not filled: run the reception benchmarks first");
        return;
    }
    bench::measure(s, db, "debtor list", [&](size_t) {
        const DataTable t = patients::prints::debtorTable(db);
        s.counters["rows"] = double(t.rowCount());
    });
}

}  // namespace

BENCHMARK(BM_DebtorList)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif
