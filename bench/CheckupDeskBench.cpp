// The examination desk's day lists (waiting, seen, all) on a day of 300 visits, beside the
// reception's ten years of visit lines: each listed patient's latest insert time is taken
// over all of their lines.
#ifdef CLINIC_HAS_reception
#include "bench/BenchSupport.h"
#include "bench/ReceptionData.h"
#include "patients/checkup/CheckupDesk.h"
#include "records/schema/RecordTables.h"

#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

const QString kDeskDay = QStringLiteral("1402/06/15");
constexpr qint64 kFirstCode = 2000000000;   // above the reception's lines
constexpr int kVisits = 300;

Database& deskDay() {
    Database& db = bench::receptionData();
    static bool done = false;
    if (done) return db;
    records::tables::visitIndexes(db);
    if (db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_morajeh >= ?", {kFirstCode}).toInt() < kVisits) {
        std::fprintf(stderr, "adding the desk's day of %d visits ...\n", kVisits);
        Transaction tx(db);
        db.exec("DELETE FROM morajeat WHERE code_morajeh >= ?", {kFirstCode});
        for (int i = 0; i < kVisits; ++i)
            // Patients spread over the registry, a third of them seen, six doctors.
            db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_noa_khedmat, code_pezeshk,"
                    " insert_time, not_finished, row_version) VALUES (?,?,?,21,?,?,?,0)",
                    {kFirstCode + i, kDeskDay, 2 + (qint64(i) * 3331) % 999000, 1 + i % 6,
                     QDateTime(QDate(2023, 9, 6), QTime(8, 0)).addSecs(i * 60), i % 3 == 0 ? 1 : 0});
        tx.commit();
        db.exec(db.engine() == Engine::Postgres ? "ANALYZE morajeat" : "ANALYZE");
    }
    done = true;
    return db;
}

void BM_CheckupDeskDayLists(benchmark::State& s) {
    Database& db = deskDay();
    const qint64 doctor = s.range(0);
    for (auto _ : s) {
        const auto l = patients::checkup::dayLists(db, kDeskDay, doctor);
        benchmark::DoNotOptimize(l);
        if (!l || l->all == 0) s.SkipWithError("no visits on the desk's day");
    }
}
BENCHMARK(BM_CheckupDeskDayLists)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
