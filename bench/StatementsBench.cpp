// The closing statement of one busy day on ten years of visit lines (the lines the
// reception benchmark fills: run it once first). Aim: under 100 ms on both engines.
#ifdef CLINIC_HAS_reception
#include "bench/BareReplay.h"
#include "bench/BenchSupport.h"
#include "reception/statements/ClosingStatement.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

void BM_ClosingStatementOfADay(benchmark::State& s) {
    Database& db = bench::database();
    if (db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong() < 1000000) {
        s.SkipWithError("the visit lines are not filled: run the reception benchmarks first");
        return;
    }
    bench::measure(s, db, "closing statement of a day", [&](size_t) {
        const DataTable t = reception::statements::closingStatement(db, {"1401/04/10", "1401/04/10"});
        s.counters["rows"] = double(t.rowCount());
    });
}

}  // namespace

BENCHMARK(BM_ClosingStatementOfADay)->Unit(benchmark::kMillisecond)->Iterations(30);
#endif
