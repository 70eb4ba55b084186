// The daily patient messages on a centre of a million patients: the birthdays of the day,
// yesterday's account of each patient seen yesterday and the debt reminders. Each is one
// indexed selection and one guarded append per patient inside one transaction; the
// scheduler runs them every 20 minutes of their window. Aim: under 1 s each.
//   CLINIC_BENCH_GEN_PATIENTS   patients to fill (default 1,000,000; a small run takes fewer)
#ifdef CLINIC_HAS_messaging
#include "bench/BenchSeries.h"
#include "bench/BenchSupport.h"
#include "core/calendar/DayWalks.h"
#include "messaging/generators/PatientGenerators.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

const QString kToday = QStringLiteral("1402/05/10");
const QString kYesterday = QStringLiteral("1402/05/09");

qint64 patients() {
    const qint64 n = qEnvironmentVariableIntValue("CLINIC_BENCH_GEN_PATIENTS");
    return n > 0 ? n : 1000000;
}

// Values of patient i: a birth date and a last visit spread over the ten years of the
// bench calendar (360 days a year), a mobile for each, a debt for one in seven.
void fillPatients(Database& db) {
    const bool pg = db.engine() == Engine::Postgres;
    const qint64 have = db.scalar("SELECT count(*) FROM bimaran").toLongLong();
    QElapsedTimer t;
    t.start();
    const QString birth = bench::dayOf(pg, "((CAST(code_bimar AS BIGINT) * 7919) % 3600)");
    const QString last = bench::dayOf(pg, "(3599 - (code_bimar % 3600))");
    if (have < patients()) {
        std::fprintf(stderr, "filling %lld patients ...\n", patients() - have);
        const qint64 from = db.scalar("SELECT COALESCE(max(code_bimar), 0) FROM bimaran").toLongLong() + 1;
        Transaction tx(db);
        db.exec("INSERT INTO bimaran (code_bimar, name, famil) SELECT i, 'بيمار', 'نمونه' FROM (" + bench::sequence(pg) +
                    ") s",
                {from, from + patients() - have - 1});
        tx.commit();
    }
    // Patients other benches filled get what the generators read, once.
    if (db.scalar("SELECT count(*) FROM bimaran WHERE tavalod IS NULL OR Mobil IS NULL OR last_tarikh IS NULL")
            .toLongLong() > 0) {
        std::fprintf(stderr, "completing patients for the message generators ...\n");
        Transaction tx(db);
        db.exec("UPDATE bimaran SET tavalod = " + birth + " WHERE tavalod IS NULL OR tavalod = ''");
        db.exec("UPDATE bimaran SET Mobil = '0912' || CAST(1000000 + code_bimar AS VARCHAR(20)) WHERE Mobil IS NULL OR Mobil = ''");
        db.exec("UPDATE bimaran SET last_tarikh = " + last + ", bedehi = CASE WHEN code_bimar % 7 = 0 THEN 50000 ELSE 0 END"
                " WHERE last_tarikh IS NULL OR last_tarikh = ''");
        tx.commit();
        db.exec(pg ? "VACUUM ANALYZE bimaran" : "ANALYZE");   // the updates leave no dead rows behind
        std::fprintf(stderr, "done in %.1f s\n", double(t.elapsed()) / 1000.0);
    }
}

// The calendar days the day steps walk, and visits of yesterday when no other bench made any.
void fillDays(Database& db) {
    const bool pg = db.engine() == Engine::Postgres;
    const QString day = bench::dayOf(pg, "i");
    db.exec("INSERT INTO tarikh (tarikh) SELECT d FROM (SELECT " + day + " AS d FROM (" + bench::sequence(pg) +
                ") s) days WHERE NOT EXISTS (SELECT 1 FROM tarikh t WHERE t.tarikh = days.d)",
            {3000, 3599});
    if (db.scalar("SELECT count(*) FROM morajeat WHERE tarikh=?", {kYesterday}).toLongLong() == 0) {
        const qint64 from = db.scalar("SELECT COALESCE(max(code_morajeh), 0) FROM morajeat").toLongLong();
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, r_bed, r_bes, code_pay, code_shift)"
                " SELECT ? + code_bimar, code_bimar, last_tarikh, 150000, 100000, 1, 1 FROM bimaran WHERE last_tarikh = ?",
                {from, kYesterday});
    }
}

Database& filled(AppState& st) {
    Database& db = bench::database();
    static bool done = false;
    if (!done) {
        fillPatients(db);
        fillDays(db);
        done = true;
    }
    st = bench::state();
    st.db = &db;
    st.Program_Tarikh = st.Program_Tarikh_Shift = kToday;
    return db;
}

// Each run starts from a queue without the day's rows of the heading.
void run(benchmark::State& s, int heading, const std::function<int(Database&, AppState&)>& generate) {
    AppState st;
    Database& db = filled(st);
    int queued = 0;
    for (auto _ : s) {
        s.PauseTiming();
        db.exec("DELETE FROM auto_sms WHERE code_babat=? AND tarikh=?", {heading, kToday});
        s.ResumeTiming();
        queued = generate(db, st);
    }
    if (queued == 0) s.SkipWithError("nothing queued");
    s.counters["queued"] = queued;
}

void BM_BirthdayGenerator(benchmark::State& s) {
    run(s, 1, [](Database& db, AppState& st) { return messaging::list_bimaran_send_tarikh_tavalod(db, st, kToday); });
}

void BM_YesterdaysAccountGenerator(benchmark::State& s) {
    run(s, messaging::gen::Heading_Yesterday, [](Database& db, AppState& st) { return messaging::list_bimaran_send_Morajeh_Diroz(db, st); });
}

void BM_DebtGenerator(benchmark::State& s) {
    run(s, messaging::gen::Heading_Debt, [](Database& db, AppState& st) {
        return messaging::list_bimaran_send_Bedehi(db, st, kYesterday, Money::whole(10000));
    });
}

}  // namespace

BENCHMARK(BM_BirthdayGenerator)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_YesterdaysAccountGenerator)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DebtGenerator)->Unit(benchmark::kMillisecond)->Iterations(5);

#endif
