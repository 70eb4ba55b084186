// The rebuild of every patient's note from the visit lines over ten years of a busy centre
// (a million patients, ten million lines). A full run rewrites a million notes; by default
// the rebuild is stopped through its own cancel once CLINIC_NOTES_BENCH_PATIENTS patients
// (100,000) are written, and the whole is extrapolated from the rate. The longest stretch
// between two progress reports is how long a cancel may wait.
#ifdef CLINIC_HAS_reception
#include "bench/BenchSupport.h"
#include "bench/ReceptionData.h"
#include "reception/patient_notes/PatientNotes.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>

using namespace clinic;

namespace {

constexpr qint64 kPatients = 1000000;

// The visit lines name patients 1 to a million; the registry may hold only the first ones.
void fillPatients(Database& db) {
    const qint64 last = db.scalar("SELECT COALESCE(MAX(code_bimar), 0) FROM bimaran").toLongLong();
    if (last >= kPatients) return;
    std::fprintf(stderr, "filling patients %lld to %lld ...\n", last + 1, kPatients);
    const bool pg = db.engine() == Engine::Postgres;
    const QString seq = pg ? "SELECT CAST(g AS BIGINT) AS i FROM generate_series(CAST(? AS BIGINT), CAST(? AS BIGINT)) g"
                           : "WITH RECURSIVE s(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM s WHERE i < ?) SELECT i FROM s";
    Transaction tx(db);
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active) SELECT i, 'بيمار', 'نمونه', 1 FROM (" + seq + ") seq",
            {last + 1, kPatients});
    tx.commit();
}

void BM_PatientNotesRebuild(benchmark::State& s) {
    Database& db = bench::receptionData();
    fillPatients(db);
    const qint64 limit = qEnvironmentVariableIntValue("CLINIC_NOTES_BENCH_PATIENTS") > 0
                             ? qEnvironmentVariableIntValue("CLINIC_NOTES_BENCH_PATIENTS")
                             : 100000;
    // Every run writes every note: the working date in the notes' heading alternates, so a
    // run never finds the notes of the run before already as it would write them.
    const QString first = db.scalar("SELECT tozihat FROM bimaran WHERE code_bimar = (SELECT MIN(code_bimar) FROM bimaran WHERE code_bimar > 0)")
                              .toString();
    const QString date = first.contains(QStringLiteral("][1402/05/10]")) ? QStringLiteral("1402/05/11")
                                                                          : QStringLiteral("1402/05/10");
    for (auto _ : s) {
        QElapsedTimer t, sinceReport;
        t.start();
        sinceReport.start();
        qint64 longest = 0, longestAt = 0, overOneSecond = 0, reports = 0;
        const reception::patientnotes::RebuildResult r = reception::patientnotes::rebuildPatientNotes(
            db, date, [&](const reception::patientnotes::Step& step) {
                const qint64 ms = sinceReport.restart();
                if (ms > longest) longest = ms, longestAt = step.written;
                overOneSecond += ms > 1000 ? 1 : 0;
                ++reports;
                return step.written < limit;
            });
        const double seconds = t.elapsed() / 1000.0;
        s.counters["patients"] = double(r.written);
        s.counters["seconds"] = seconds;
        s.counters["longest_batch_ms"] = double(longest);
        s.counters["longest_ends_at_patient"] = double(longestAt);
        s.counters["batches_over_1s"] = double(overOneSecond);
        s.counters["mean_batch_ms"] = reports > 1 ? t.elapsed() / double(reports - 1) : 0;
        // The codes are dense: the share of the code range done is the share of the patients.
        s.counters["full_run_min"] = r.lastCode ? seconds * double(r.maxCode) / double(r.lastCode) / 60.0 : 0;
    }
}
BENCHMARK(BM_PatientNotesRebuild)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
#endif
