// The issue of a day's reception consumption on a busy centre's database (the admission
// benchmark's ten years of visit lines): 2,000 consumption rows of one day over 300 bar
// codes written as one issue document, its lines and the rows' marks. Each run is rolled
// back, so the shared database is left as it was.
#ifdef CLINIC_HAS_reception
#include "bench/BenchSupport.h"
#include "bench/ReceptionData.h"
#include "warehouse/auto_issue/ConsumptionIssue.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

constexpr qint64 kFirstVisit = 1900000000;   // above the appointment book's visits, below the checkup desk's
constexpr int kRows = 2000;
constexpr int kBarcodes = 300;
const QString kDay = QStringLiteral("1403/01/01");   // after the data's ten years

void BM_ConsumptionIssueOfADay(benchmark::State& s) {
    Database& db = bench::receptionData();
    AppState& st = bench::state();
    st.rights.insert("ab_auto_sabte_masraf_daro_dar_anbar", 1);
    db.begin();
    // The issue refuses to run until the settings name the store it issues from.
    db.exec("UPDATE setting SET Code_Anbar_Masraf_Daro = 1");
    for (int g = 0; g < kBarcodes; ++g)
        db.exec("INSERT INTO kala (code_kala, name_kala, barcode, code_unit, fi_forosh) VALUES (?, ?, ?, 1, 12500)",
                {kFirstVisit + g, QStringLiteral("bench goods %1").arg(g), QStringLiteral("BENCH-%1").arg(g)});
    for (int i = 0; i < kRows; ++i)
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_daro, barcode, tedad_darman) VALUES (?, ?, 2, ?, ?)",
                {kFirstVisit + i, kDay, QStringLiteral("BENCH-%1").arg(i % kBarcodes), 1 + i % 3});
    bool issued = true;
    for (auto _ : s) {
        db.begin();
        issued = warehouse::autoissue::issueDay(db, st, kDay).rows == kRows && issued;
        s.PauseTiming();
        db.rollback();
        s.ResumeTiming();
    }
    db.rollback();
    if (!issued) s.SkipWithError("the day was not issued whole");
}

}  // namespace

BENCHMARK(BM_ConsumptionIssueOfADay)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
#endif
