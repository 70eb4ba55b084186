// The manager's daily summary on ten years of a busy centre: its statistics over the last
// 24 hours (visits, payments, audit rows, new patients, appointments of three days), with
// ten million visit lines and a million patients around the one day asked. Aim: 1 s.
// The reception's data carries one insert time for all its lines, so a day of 3,000 lines,
// 200 new patients and 300 audit rows is added at the benchmark's own date, under codes the
// reception's data never uses.
#if defined(CLINIC_HAS_reception) && defined(CLINIC_HAS_messaging)
#include "bench/BenchSupport.h"
#include "bench/ReceptionData.h"
#include "messaging/mail/DailyStatistics.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

const QDateTime kNow(QDate(2023, 3, 1), QTime(10, 10));
constexpr qint64 kFirstCode = 90000001;
constexpr int kDayLines = 3000;

void fillDay(Database& db) {
    if (db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_morajeh >= ?", {kFirstCode}).toLongLong() >= kDayLines) return;
    std::fprintf(stderr, "adding the summary's day ...\n");
    Transaction tx(db);
    for (int i = 0; i < kDayLines; ++i)
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, insert_time, code_bimar, code_pay, r_azad, r_bimar, r_bimeh, "
                "r_bed, r_bes) VALUES (?, '1401/12/10', ?, 2, ?, 500000, 150000, 350000, 150000, 150000)",
                {kFirstCode + i, kNow.addSecs(-i * 25), 1 + i % 4});
    for (int i = 0; i < 200; ++i)
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, insert_time) VALUES (?, 'x', 'y', 1, ?)",
                {qint64(90000001) + i, kNow.addSecs(-i * 300)});
    for (int i = 0; i < 300; ++i)
        db.exec("INSERT INTO List_Del_Edit (post_time, code_amaliat, code_system) VALUES (?, ?, ?)",
                {kNow.addSecs(-i * 200), 1 + i % 2, 1 + i % 4});
    tx.commit();
    db.exec(db.engine() == Engine::Postgres ? "ANALYZE morajeat" : "ANALYZE");
}

void BM_MailStatistics(benchmark::State& st) {
    Database& db = bench::receptionData();
    fillDay(db);
    const messaging::mail::Period period = messaging::mail::statisticsPeriod(kNow, "08:00");
    // PostgreSQL prepares every statement and takes no EXPLAIN that way: the plan is shown on SQLite.
    static bool planShown = false;
    if (!planShown && db.engine() == Engine::Sqlite) {
        planShown = true;
        for (const Row& r : db.rows("EXPLAIN QUERY PLAN SELECT COUNT(*) FROM morajeat WHERE insert_time BETWEEN ? AND ?",
                                    {period.from, period.to}))
            std::fprintf(stderr, "  plan: %s\n", qPrintable(r.at(r.count() - 1).toString()));
    }
    qint64 visits = 0;
    for (auto _ : st) {
        const messaging::mail::DailyStatistics s = messaging::mail::Amar_Gozaresh_Roz(db, bench::state(), "1401/12/10", period);
        // The const form: the writable one of this benchmark library has been seen to
        // clobber the variable it is given.
        benchmark::DoNotOptimize(s);
        visits = s.visits;
    }
    if (visits == 0) st.SkipWithError("no visits in the span");
    st.counters["visits"] = double(visits);
}

}  // namespace

BENCHMARK(BM_MailStatistics)->Unit(benchmark::kMillisecond)->Iterations(20);
#endif
