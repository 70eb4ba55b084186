// A pharmacy line posted on a busy centre's database (the admission benchmark's ten years of
// visit lines): the line priced from the insurer's catalogue, written as a visit line, and
// the sheet's totals written again, all in one transaction. The sheet grows by one line a
// run, as at the counter; the whole run is rolled back, leaving the shared database as it was.
#if defined(CLINIC_HAS_reception) && defined(CLINIC_HAS_warehouse)
#include "bench/BenchSupport.h"
#include "bench/ReceptionData.h"
#include "warehouse/pharmacy/PharmacyLines.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

constexpr qint64 kDrug = 910000001;
constexpr qint64 kInsurer = 2;
constexpr qint64 kPharmacy = 9;

void BM_PharmacyLinePost(benchmark::State& s) {
    Database& db = bench::receptionData();
    AppState st = bench::state();
    for (const char* r : {"ab_insert_noskheh", "ab_edit_noskheh"}) st.rights.insert(r, 1);
    db.begin();
    if (db.engine() == Engine::Sqlite) {
        // The benches ANALYZE this file while none of its ten million visit lines belongs to a
        // sheet; SQLite's statistics then count every line under the one empty sheet number
        // and steer the sheet's reads away from their index. The program itself never
        // analyzes, and a real centre's lines carry many sheet numbers: the bench drops that
        // one index's statistics inside its transaction, which the rollback restores.
        db.exec("DELETE FROM sqlite_stat1 WHERE idx = 'ix_morajeat_noskheh'");
        db.exec("ANALYZE sqlite_schema");
    }
    db.exec("UPDATE setting SET code_bakhsh_darokhaneh = ?", {kPharmacy});
    db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, radif, code_ertebat, barcode,"
            " code_daro, not_bimeh, r_azad, r_bimar, r_bimeh, r_takhfif, r_mabeh, r_yaraneh, r_mokammel, r_pezeshk)"
            " VALUES (?, 'bench drug', ?, ?, 1, '50011', '6260000009001', 2, 0, 12000, 3000, 9000, 0, 0, 0, 0, 0)",
            {kDrug, kInsurer, kPharmacy});
    std::optional<warehouse::pharmacy::Sheet> sheet = warehouse::pharmacy::newSheet(db, st);
    if (!sheet) {
        db.rollback();
        s.SkipWithError("no sheet");
        return;
    }
    sheet->code_bimeh = kInsurer;
    sheet->code_bimar = 1;
    const QString saved = warehouse::pharmacy::saveSheet(db, st, warehouse::pharmacy::Mode::Adding, *sheet);
    warehouse::pharmacy::LineInput in;
    in.code_darman = kDrug;
    in.tedad = 2;
    bool posted = saved.isEmpty();
    for (auto _ : s) posted = warehouse::pharmacy::postLine(db, st, warehouse::pharmacy::Mode::Adding, sheet->code_noskheh, in).posted() && posted;
    db.rollback();
    if (!posted) s.SkipWithError(qPrintable("not posted: " + saved));
}

}  // namespace

BENCHMARK(BM_PharmacyLinePost)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
#endif
