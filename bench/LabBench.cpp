// The laboratory over ten years: 300,000 orders with 3 million result rows beside the
// reception's lines and 2.5 million sheets. Cases: opening the laboratory desk (its newest
// 100 orders, the first order and its lines), loading one order's results as result entry
// shows them, and a day's worklist (the Ferritin mark list
// and a text list, built and read back).
#ifdef CLINIC_HAS_lab
#include "bench/BenchSupport.h"
#include "bench/SheetsData.h"
#include "lab/orders/LabOrders.h"
#include "lab/results/OrderResults.h"
#include "lab/worklists/WorklistBuild.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

const QString kDay = QStringLiteral("1402/05/10");

void BM_LabDeskOpen(benchmark::State& s) {
    Database& db = bench::sheetsData();
    size_t rows = 0;
    for (auto _ : s) {
        const Rows list = lab::orders::newestOrders(db, 100);
        rows = list.size();
        if (!list.empty()) {
            const qint64 code = list.front().integer("code_noskheh");
            benchmark::DoNotOptimize(lab::orders::loadOrder(db, code));
            benchmark::DoNotOptimize(lab::orders::orderLines(db, code));
        }
    }
    s.counters["rows"] = double(rows);
}
BENCHMARK(BM_LabDeskOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LabOrderResults(benchmark::State& s) {
    Database& db = bench::sheetsData();
    const qint64 order = bench::kSheets + bench::kLabOrders / 2;
    size_t rows = 0;
    for (auto _ : s) {
        benchmark::DoNotOptimize(lab::results::orderHeader(db, order));
        rows = lab::results::resultRows(db, order).size();
        benchmark::DoNotOptimize(lab::results::testsOfOrder(db, order));
        benchmark::DoNotOptimize(lab::results::classesOfOrder(db, order));
    }
    s.counters["rows"] = double(rows);
}
BENCHMARK(BM_LabOrderResults)->Unit(benchmark::kMillisecond)->UseRealTime();

void worklistOfDay(benchmark::State& s, const QString& button) {
    Database& db = bench::sheetsData();
    const lab::worklists::Worklist* list = lab::worklists::findWorklist(button);
    if (!list) {
        s.SkipWithError("no such list");
        return;
    }
    const QString session = lab::worklists::sessionKey(bench::state());
    lab::worklists::WorklistRange range;
    range.dateFrom = range.dateTo = kDay;
    size_t rows = 0;
    for (auto _ : s) {
        lab::worklists::buildWorklist(db, session, *list, range);
        rows = lab::worklists::worklistRows(db, session).rowCount();
    }
    s.counters["rows"] = double(rows);
}

void BM_LabWorklistFerritinDay(benchmark::State& s) { worklistOfDay(s, "Ferritin"); }
BENCHMARK(BM_LabWorklistFerritinDay)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LabWorklistTextDay(benchmark::State& s) { worklistOfDay(s, "Biochemistry 1"); }
BENCHMARK(BM_LabWorklistTextDay)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif
