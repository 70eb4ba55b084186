// The new fiscal year over the ten-year reception data (ten million visit lines, about a
// million patients): balances of the closed lines, their deletion and one opening row per
// patient, in one transaction. The working date is the data's last day, so its lines stay.
// The run is rolled back afterwards (not timed), so the data stays as it was.
#ifdef CLINIC_HAS_reception
#include "bench/BenchSupport.h"
#include "bench/ReceptionData.h"
#include "patients/fiscal_year/NewFiscalYear.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

void BM_NewFiscalYear(benchmark::State& s) {
    Database& db = bench::receptionData();
    AppState& state = bench::state();
    state.Program_Tarikh = QStringLiteral("1402/12/29");
    state.Program_Code_User = 3;
    state.Program_Code_Shift = 1;
    for (auto _ : s) {
        db.begin();
        QElapsedTimer t;
        t.start();
        const patients::FiscalYearOutcome out = patients::makeNewFiscalYear(db, state);
        s.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        s.counters["deleted"] = double(out.deleted);
        s.counters["written"] = double(out.written);
        if (!out.refusal.isEmpty()) s.SkipWithError("refused: a fiscal year is recorded in the benchmark data");
        s.PauseTiming();
        db.rollback();
        s.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_NewFiscalYear)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
#endif
