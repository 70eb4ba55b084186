// The search of all tables on the benchmark database: a value found nowhere, so every text
// and number column is read to its end (the slowest case), with the tables and matches it saw.
// Run it after the desks' benchmarks have filled the database (--benchmark_filter=SearchAll).
#include "bench/BenchSupport.h"
#include "core/table_search/TableSearch.h"

#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

void BM_SearchAllTablesValue(benchmark::State& s) {
    Database& db = bench::database();
    int tables = 0;
    size_t matches = 0;
    for (auto _ : s) {
        const tablesearch::ValueSearchResult r =
            tablesearch::searchValue(db, QStringLiteral("98765.4321"), [&](int, int total) { tables = total; return true; });
        matches = r.matches.size();
    }
    s.counters["tables"] = tables;
    s.counters["matches"] = double(matches);
    std::fprintf(stderr, "search of all tables on %s: %d tables, %zu matching columns\n",
                 db.engine() == Engine::Sqlite ? "SQLite" : "PostgreSQL", tables, matches);
}

}  // namespace

BENCHMARK(BM_SearchAllTablesValue)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
