// The report launcher's income by department on ten years of visit lines (the lines the
// reception benchmark fills: run it once first). Aims: a month within 300 ms, a year
// within 3 s, on both engines.
#include "bench/BareReplay.h"
#include "bench/BenchSupport.h"
#include "core/report_launcher/ReportOperations.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

void incomeByDepartment(benchmark::State& s, const char* name, const char* from, const char* to) {
    Database& db = bench::database();
    AppState& st = bench::state();
    if (db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong() < 1000000) {
        s.SkipWithError("the visit lines are not filled: run the reception benchmarks first");
        return;
    }
    ReportFilter f;
    f.fday = QString::fromLatin1(from);
    f.tday = QString::fromLatin1(to);
    bench::measure(s, db, name, [&](size_t) {
        const DataTable t = reportlauncher::Exec_Proc(db, st, 101, f);
        s.counters["rows"] = double(t.rowCount());
    });
}

void BM_IncomeByDepartmentMonth(benchmark::State& s) {
    incomeByDepartment(s, "income by department, a month", "1401/04/01", "1401/04/31");
}
void BM_IncomeByDepartmentYear(benchmark::State& s) {
    incomeByDepartment(s, "income by department, a year", "1401/01/01", "1401/12/30");
}

}  // namespace

BENCHMARK(BM_IncomeByDepartmentMonth)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_IncomeByDepartmentYear)->Unit(benchmark::kMillisecond)->Iterations(3);
