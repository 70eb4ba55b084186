// The queue list and the text-message window over a queue of five million rows (ten years
// of a busy centre, about 1,370 a day): today's list as the queue window opens it (the
// count for its caption and the first page with heading, patient and doctor names), and
// the day's rows that "Send To All" offers. Aim: 50 ms SQLite, 100 ms PostgreSQL.
// Rows are only added, never removed, so the sender benchmarks' queue stays as it was.
#include "bench/BenchSupport.h"
#include "core/date/SolarHijri.h"
#include "messaging/queue_list/QueueList.h"
#include "messaging/sms_window/WindowSends.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

constexpr qint64 kRows = 5000000;
constexpr int kDays = 3650;
// Today's rows are counted apart from the history, which ends before today.
constexpr int kToday = 1400;

QString dayText(const solarhijri::Ymd& d) {
    return QStringLiteral("%1/%2/%3").arg(d.year, 4, 10, QChar('0')).arg(d.month, 2, 10, QChar('0')).arg(d.day, 2, 10, QChar('0'));
}

QString dayOffset(const QString& tarikh, int offset) {
    const QStringList p = tarikh.split('/');
    return dayText(solarhijri::fromJulianDay(solarhijri::toJulianDay(p[0].toInt(), p[1].toInt(), p[2].toInt()) + offset));
}

// Builds the two helper tables whose product gives the history, a row per day and a row per k.
// They are committed before the queue is filled, and fill drops them afterwards.
void fillHelpers(Database& db, const QString& today, int perDay) {
    db.exec("DROP TABLE IF EXISTS bench_smsw_days");
    db.exec("DROP TABLE IF EXISTS bench_smsw_k");
    db.exec("CREATE TABLE bench_smsw_days (d INTEGER NOT NULL, tarikh VARCHAR(10), farda VARCHAR(10))");
    db.exec("CREATE TABLE bench_smsw_k (k INTEGER NOT NULL)");
    Transaction tx(db);
    // The last day is the day before yesterday and its window ends yesterday, so the history adds
    // nothing to today's list.
    for (int d = 0; d < kDays; ++d)
        db.exec("INSERT INTO bench_smsw_days (d, tarikh, farda) VALUES (?,?,?)",
                {d, dayOffset(today, d - kDays - 1), dayOffset(today, d - kDays)});
    // Both inserts in fill read this table, each with its own limit on k, so it must reach the
    // larger one. With perDay at 821, today's 1,400 rows still need k up to 1399.
    for (int k = 0; k < std::max(perDay, kToday); ++k) db.exec("INSERT INTO bench_smsw_k (k) VALUES (?)", {k});
    tx.commit();
}

// Tops up the history and today's rows separately, so a queue that lacks only one of them gets
// only that one.
void fill(Database& db, const QString& today) {
    const qint64 have = db.scalar("SELECT count(*) FROM auto_sms").toLongLong();
    const qint64 haveToday = db.scalar("SELECT count(*) FROM auto_sms WHERE tarikh=?", {today}).toLongLong();
    // The 1% of slack is needed because perDay is rounded down: an empty queue gets 1,369 rows a
    // day and ends at 4,998,250, short of kRows. Without the slack each run would prepare the fill
    // again. Asking for half of kToday keeps a few rows of today, such as 100, from passing for a
    // full list.
    if (have >= kRows * 99 / 100 && haveToday >= kToday / 2) return;
    std::fprintf(stderr, "adding queue rows up to %lld ...\n", kRows);
    QElapsedTimer t;
    t.start();
    // A queue already above the target would give a negative number; zero skips the history and
    // leaves today's rows to be judged alone.
    const int perDay = int(std::max<qint64>(0, (kRows - kToday - have) / kDays));
    fillHelpers(db, today, perDay);
    // These rows are all marked sent and their windows are closed, so they add bulk to the table
    // without adding anything to send.
    if (perDay > 0)
        db.exec("INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, tarikh, saat, code_babat, code_bimar, code_pezeshk, SendAnswer, "
                "sdate, edate, stime, etime, send_attempts, send_state) "
                "SELECT '0912' || (2000000 + d.d * 1000 + k.k), 'message', d.tarikh, '00:01', (k.k % 36) + 1, k.k * 7, "
                "k.k % 20, 100000 + k.k, d.tarikh, d.farda, '00:00', '23:59', 0, 'sent' "
                "FROM bench_smsw_days d CROSS JOIN bench_smsw_k k WHERE k.k < ? ORDER BY d.d, k.k",
                {perDay});
    // Every tenth row has SendAnswer 0, which makes 140 unsent among 1,400; the others carry an
    // answer from 200,001 up.
    if (haveToday < kToday / 2)
        db.exec("INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, tarikh, saat, code_babat, code_bimar, code_pezeshk, SendAnswer, "
                "sdate, edate, stime, etime) "
                "SELECT '0936' || (1000000 + k.k), 'today', ?, '00:01', (k.k % 36) + 1, k.k * 7, k.k % 20, "
                "CASE WHEN k.k % 10 = 0 THEN 0 ELSE 200000 + k.k END, ?, ?, '00:00', '23:59' "
                "FROM bench_smsw_k k WHERE k.k < ?",
                {today, today, dayOffset(today, 1), kToday});
    db.exec("DROP TABLE bench_smsw_days");
    db.exec("DROP TABLE bench_smsw_k");
    db.exec("ANALYZE auto_sms");
    std::fprintf(stderr, "added in %.1f s\n", double(t.elapsed()) / 1000.0);
}

// The query is made inside the loop because the window makes it anew on opening. Count and first
// page are timed together, and the counter shows the full count, not the at most 200 rows of the
// page.
void BM_SmsTodaysQueueList(benchmark::State& st) {
    Database& db = bench::database();
    AppState& state = bench::state();
    fill(db, state.Program_Tarikh);
    qint64 total = 0, shown = 0;
    for (auto _ : st) {
        const messaging::queuelist::ListQuery q = messaging::queuelist::todaysQueue(db, state);
        total = messaging::queuelist::countRows(db, q);
        shown = qint64(messaging::queuelist::pageRows(db, q, 0, 200).size());
        benchmark::DoNotOptimize(total);
    }
    if (shown == 0) st.SkipWithError("today's list is empty");
    st.counters["rows"] = double(total);
}

// Times the reading of the day's rows only; nothing is sent. The counter holds the number of rows
// from the last run.
void BM_SmsSendToAllRows(benchmark::State& st) {
    Database& db = bench::database();
    AppState& state = bench::state();
    fill(db, state.Program_Tarikh);
    qint64 rows = 0;
    for (auto _ : st) {
        rows = qint64(messaging::smswindow::dayRowsToSend(db, state).size());
        benchmark::DoNotOptimize(rows);
    }
    st.counters["rows"] = double(rows);
}

}  // namespace

// Both benchmarks call fill before their timed loop, so either can run alone through a filter; the
// second finds the queue filled.
BENCHMARK(BM_SmsTodaysQueueList)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SmsSendToAllRows)->Unit(benchmark::kMillisecond)->Iterations(30);
