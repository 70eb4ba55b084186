// The sheet registry over 2.5 million sheets: a month's search (about 20,800 sheets) as the
// window runs it — the per-doctor totals (the totals and the count come from them), the
// first page of the list — and the lines of one sheet.
#ifdef CLINIC_HAS_lab
#include "bench/BenchSupport.h"
#include "bench/SheetsData.h"
#include "insurance/registry/RegistryFilter.h"
#include "insurance/registry/RegistrySearch.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

void BM_RegistryMonthSearch(benchmark::State& s) {
    Database& db = bench::sheetsData();
    insurance::registry::RegistryBoxes boxes;
    boxes.sheetFrom = "1402/06/01";
    boxes.sheetTo = "1402/06/30";
    boxes.shifts = insurance::registry::defaultShifts();
    const insurance::claims::SheetFilter filter = insurance::registry::sheetFilter(boxes, {});
    qint64 count = 0;
    for (auto _ : s) {
        // As the window: per-doctor totals, the totals and the count from them, then the first page.
        const auto doctors = insurance::registry::perDoctor(db, filter);
        count = insurance::registry::sumOf(doctors).sheets;
        const Rows page = insurance::registry::sheetPage(db, filter, 0, 200);
        if (!page.empty()) benchmark::DoNotOptimize(insurance::registry::sheetLines(db, page.front().integer("code_noskheh")));
    }
    s.counters["sheets"] = double(count);
}
BENCHMARK(BM_RegistryMonthSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif
