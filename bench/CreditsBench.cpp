// Credits over a large centre's patients (a million by default, CLINIC_BENCH_CREDIT_PATIENTS
// to change it): the birthday run that the first showing of the main window makes every day
// (about 1/365 of the patients are born on a day), and a festival gift to every patient.
// Each run's lines are rolled back afterwards, so every run starts from the same data.
#ifdef CLINIC_HAS_reception
#include "bench/BenchSupport.h"
#include "reception/credits/BirthdayCredit.h"
#include "reception/credits/FestivalGift.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

const QString kToday = QStringLiteral("1403/05/10");

qint64 patientsWanted() {
    const qint64 n = qEnvironmentVariableIntValue("CLINIC_BENCH_CREDIT_PATIENTS");
    return n > 0 ? n : 1000000;
}

// Patients with birth dates spread over the year and mobiles, added in one statement when
// the database holds fewer (the patients benchmark's own fill is used when it ran first).
Database& filled() {
    Database& db = bench::database();
    const qint64 want = patientsWanted();
    const qint64 have = db.scalar("SELECT COUNT(*) FROM bimaran WHERE code_bimar > 0").toLongLong();
    if (have < want) {
        std::fprintf(stderr, "adding %lld patients ...\n", want - have);
        const qint64 from = db.scalar("SELECT COALESCE(MAX(code_bimar),0) FROM bimaran").toLongLong() + 1;
        auto two = [](const QString& e) { return "CASE WHEN " + e + " < 10 THEN '0' ELSE '' END || CAST(" + e + " AS VARCHAR(2))"; };
        Transaction tx(db);
        db.exec("WITH RECURSIVE n(i) AS (SELECT CAST(? AS BIGINT) UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                " INSERT INTO bimaran (code_bimar, name, famil, tavalod, Mobil, Active)"
                " SELECT i, 'name', 'famil', CAST(1320 + i % 82 AS VARCHAR(4)) || '/' || " + two("(1 + (i / 82) % 12)") +
                    " || '/' || " + two("(1 + (i / 984) % 29)") + ", '0912' || CAST(1000000 + i AS VARCHAR(10)), 1 FROM n",
                {from, from + (want - have) - 1});
        tx.commit();
        db.exec(db.engine() == Engine::Postgres ? "ANALYZE bimaran" : "ANALYZE");
    }
    db.exec("UPDATE settingb SET mablagh_takhfif_tavalod=?, code_darman_takhfif_tavalod=?", {"50000", 9101});
    return db;
}

HedyehMorajeat gift() {
    HedyehMorajeat h;
    h.name = " hedyeh _takhfif_eid ";
    h.tarikh = kToday;
    h.mablagh = "150000";
    h.sendSms = true;
    h.smsHeading = "35";
    h.babatSabt = "9102";
    h.sharh = "hedyeh _takhfif_eid " + kToday + " 150000";
    h.tozihat = " " + h.sharh;
    h.codeUser = "3";
    h.codeShift = "1";
    h.codeBimeh = h.codeBakhsh = h.codePezeshk = "1";
    h.codeDarman = "9102";
    h.smsText = "festival";
    return h;
}

// One run inside a transaction that is rolled back (not timed).
template <typename Run> void timed(benchmark::State& s, Database& db, const char* counter, Run run) {
    for (auto _ : s) {
        db.begin();
        QElapsedTimer t;
        t.start();
        const qint64 n = run();
        s.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        s.counters[counter] = double(n);
        s.PauseTiming();
        db.rollback();
        s.ResumeTiming();
    }
    s.counters["patients"] = double(db.scalar("SELECT COUNT(*) FROM bimaran WHERE code_bimar > 0").toLongLong());
}

void BM_BirthdayRun(benchmark::State& s) {
    Database& db = filled();
    timed(s, db, "lines", [&] { return qint64(reception::credits::Add_mablagh_takhfif_tavalod(db, bench::state(), kToday)); });
}

void BM_FestivalGiftToEveryPatient(benchmark::State& s) {
    Database& db = filled();
    const HedyehMorajeat h = gift();
    timed(s, db, "lines", [&] {
        reception::credits::Add_Record_Hedyeh_Morajeat(db, bench::state(), h);
        return db.scalar("SELECT transaction_tedad FROM transaction_log ORDER BY id DESC LIMIT 1").toLongLong();
    });
}

}  // namespace

BENCHMARK(BM_BirthdayRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_FestivalGiftToEveryPatient)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
#endif
