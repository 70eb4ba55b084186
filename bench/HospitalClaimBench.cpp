// The hospital claim file of 2,000 bills, each with a form header and two rows in every side
// table: read, built and saved (all four copies).
#ifdef CLINIC_HAS_insurance
#include "bench/BenchSeries.h"
#include "bench/BenchSupport.h"
#include "core/db/Schema.h"
#include "insurance/hospital_claim/HospitalClaimFile.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

constexpr int kBills = 2000;
// Stored in shomare_parvandeh of each bill made here, so the count, the side tables' inserts and
// the final selection find these bills among others in the same table.
const QString kMark = QStringLiteral("BENCH-HOSDISK");

// The bills of the run, made once and kept with the benchmark database.
QList<qint64> claimBills(Database& db) {
    const bool pg = db.engine() == Engine::Postgres;
    if (db.scalar("SELECT COUNT(*) FROM sorat_hesabe_bimarestan WHERE shomare_parvandeh = ?", {kMark}).toInt() < kBills) {
        // The check above counts bills only, so bills and side rows are committed together: a full
        // count then means the side rows are there too.
        Transaction tx(db);
        // The sequence from 1 to kBills only sets the number of rows. Its value is not used, so
        // the bills differ in nothing but their id.
        db.execute("INSERT INTO sorat_hesabe_bimarestan (shomare_parvandeh, code_meli, famil, name, tarikh_tavalod, "
                   "tarikh_paziresh, saat_paziresh, tarikh_tarkhis, saat_tarkhis, code_pezeshk_0_0, F_4_5, F_7_5, "
                   "F_35_5, F_36_5, F_37_5, printable) SELECT ?, '0012345678', 'famil', 'name', '1360/01/15', "
                   "'1402/05/09', '08:30', '1402/05/12', '14:05', '12', 9000000, 4000000, 48500000, 9500000, "
                   "39000000, ? FROM (" + bench::sequence(pg) + ") s",
                   {kMark, true, 1, kBills});
        // Used as a subquery after the select list, so kMark is bound last, behind the row number
        // where there is one.
        const QString mine = "SELECT id FROM sorat_hesabe_bimarestan WHERE shomare_parvandeh = ?";
        db.execute("INSERT INTO sorat_Form_ADS (id, BA, BB, BE, BL, BM, BT, BV, BX, CB, EB, BY_) "
                   "SELECT id, 501, 3, 1, 2, 1, 1, 2, 'K35.8', 'K35.2', '470100', 'AG1' FROM (" + mine + ") b", {kMark});
        for (int row = 1; row <= 2; ++row) {
            db.execute("INSERT INTO sorat_GLOBAL (id, GA, GB, GC, GD, GE) SELECT id, ?, 'G-100', 1, 20000000, "
                       "18000000 FROM (" + mine + ") b", {row, kMark});
            // No column here takes the row number, so a bill's two rows are identical.
            db.execute("INSERT INTO sorat_HOTELING (id, HA, HB, HC, HD, HE, HF, HG) SELECT id, 3, 1, 150000, 0, "
                       "400000, 6500000, 5850000 FROM (" + mine + ") b", {kMark});
            db.execute("INSERT INTO sorat_PAR_HEAD (id, PA, PC, PD, PE, PF) SELECT id, ?, 'LB', 4, 1800000, "
                       "1620000 FROM (" + mine + ") b", {row, kMark});
            db.execute("INSERT INTO sorat_PHA_HEAD (id, JA, JB, JC, JD, JE, JF) SELECT id, ?, 2, 1, 6, 2400000, "
                       "2160000 FROM (" + mine + ") b", {row, kMark});
            db.execute("INSERT INTO sorat_SAR_HEAD (id, KA, KB, KC, KD, KE, KF, KG, KH, KI) SELECT id, ?, 3, "
                       "100000, 50000, '901905', 0, 2, 1300000, 1170000 FROM (" + mine + ") b", {row, kMark});
        }
        tx.commit();
    }
    QList<qint64> ids;
    // The limit holds the run to kBills bills even if more carry the mark, taking the highest ids
    // first.
    for (const Row& r : db.rows("SELECT id FROM sorat_hesabe_bimarestan WHERE shomare_parvandeh = ? ORDER BY id DESC "
                                "LIMIT ?", {kMark, kBills}))
        ids << r.integer("id");
    return ids;
}

void BM_HospitalClaimFile(benchmark::State& s) {
    Database& db = bench::database();
    const QList<qint64> ids = claimBills(db);
    qsizetype bytes = 0;
    for (auto _ : s) {
        QStringList warnings;
        const auto done = insurance::hospitalclaim::writeHospitalClaimFiles(db, bench::state(), ids, &warnings);
        // A refusal counts as a failure like an error does, and the loop must be left by hand
        // because SkipWithError does not end it.
        if (!done.error.isEmpty() || !done.refusal.isEmpty()) {
            s.SkipWithError((done.error + done.refusal).toStdString().c_str());
            break;
        }
        // Counts characters, not bytes on disk, with two for each line break between lines: lines
        // of 10 and 20 characters give 32. The join is inside the timed loop.
        bytes = done.lines.join("\r\n").size();
    }
    s.counters["bills"] = ids.size();
    s.counters["chars"] = double(bytes);
}
// Real time includes waiting on the database and the disk, which CPU time would leave out.
BENCHMARK(BM_HospitalClaimFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
#endif
