// The text-message queue of a busy centre after ten years: two million rows, nearly all
// sent, 2% never sent with windows long closed, and 100 due now. Measures one sender's
// selection (the general send and one heading's), which the scheduler runs every few
// minutes on the sender's workstation. Aim: 20 ms.
#include "bench/BenchSupport.h"
#include "core/date/SolarHijri.h"
#include "messaging/SmsSelection.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

constexpr qint64 kRows = 2000000;
constexpr int kDays = 3650;
// Rounded up so that the history reaches kRows: 548 rows on 3,650 days make 2,000,200. With 547
// the fill would end at 1,996,550, and the check in fill would empty and refill the queue on every
// run.
constexpr int kPerDay = int((kRows + kDays - 1) / kDays);   // 548
constexpr int kDue = 100;

// The zero padding makes text order equal date order, as in 1402/06/05 before 1402/10/01.
QString text(const solarhijri::Ymd& d) {
    return QStringLiteral("%1/%2/%3").arg(d.year, 4, 10, QChar('0')).arg(d.month, 2, 10, QChar('0')).arg(d.day, 2, 10, QChar('0'));
}

// Going through the Julian day number leaves month lengths and leap years to the calendar code.
// The text must have three parts separated by slashes.
QString dayOffset(const QString& tarikh, int offset) {
    const QStringList p = tarikh.split('/');
    return text(solarhijri::fromJulianDay(solarhijri::toJulianDay(p[0].toInt(), p[1].toInt(), p[2].toInt()) + offset));
}

// Below the wanted number of rows the whole queue is emptied and built again, including rows other
// benchmarks put there.
void fill(Database& db, const QString& today) {
    if (db.scalar("SELECT count(*) FROM auto_sms").toLongLong() >= kRows + kDue) return;
    std::fprintf(stderr, "filling %lld queue rows ...\n", kRows + kDue);
    QElapsedTimer t;
    t.start();
    db.exec("DELETE FROM auto_sms");
    // Two small helper tables (days of ten years, rows of a day); the queue itself is
    // filled by one statement over their product.
    db.exec("DROP TABLE IF EXISTS bench_sms_days");
    db.exec("DROP TABLE IF EXISTS bench_sms_k");
    db.exec("CREATE TABLE bench_sms_days (d INTEGER NOT NULL, tarikh VARCHAR(10), farda VARCHAR(10))");
    db.exec("CREATE TABLE bench_sms_k (k INTEGER NOT NULL)");
    {
        // One transaction for the 4,198 small inserts spares a commit for each; the block closes
        // it before the large insert starts.
        Transaction tx(db);
        // The days run from 3,652 to 3 days before today and each window closes a day later, so
        // even the newest is over by the day before yesterday and no unsent old row is due.
        for (int d = 0; d < kDays; ++d)
            db.exec("INSERT INTO bench_sms_days (d, tarikh, farda) VALUES (?,?,?)",
                    {d, dayOffset(today, d - kDays - 2), dayOffset(today, d - kDays - 1)});
        for (int k = 0; k < kPerDay; ++k) db.exec("INSERT INTO bench_sms_k (k) VALUES (?)", {k});
        tx.commit();
    }
    // On each day k = 0, 50, up to 500 stay unsent, 11 of 548 or about 2%; six of them, the
    // multiples of 100, carry three attempts. Since k stays below 1000, no two rows share a mobile
    // number.
    db.exec("INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, tarikh, saat, code_babat, code_bimar, SendAnswer, sdate, edate, "
            "stime, etime, send_attempts, send_state) "
            "SELECT '0912' || (1000000 + d.d * 1000 + k.k), 'message', d.tarikh, '00:01', (k.k % 36) + 1, k.k, "
            "CASE WHEN k.k % 50 = 0 THEN 0 ELSE 100000 + k.k END, d.tarikh, d.farda, '00:00', '23:59', "
            "CASE WHEN k.k % 100 = 0 THEN 3 ELSE 0 END, "
            "CASE WHEN k.k % 50 = 0 THEN NULL ELSE 'sent' END "
            "FROM bench_sms_days d CROSS JOIN bench_sms_k k ORDER BY d.d, k.k");
    // The due rows have a window from today to the end of tomorrow. Headings go round from 1 to
    // 36, so heading 12 falls to k = 11, 47 and 83.
    db.exec("INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, tarikh, saat, code_babat, code_bimar, SendAnswer, sdate, edate, "
            "stime, etime) "
            "SELECT '0935' || (1000000 + k.k), 'due', ?, '00:01', (k.k % 36) + 1, k.k, 0, ?, ?, '00:00', '23:59' "
            "FROM bench_sms_k k WHERE k.k < ?",
            {today, today, dayOffset(today, 1), kDue});
    db.exec("DROP TABLE bench_sms_days");
    db.exec("DROP TABLE bench_sms_k");
    db.exec("ANALYZE auto_sms");
    std::fprintf(stderr, "filled in %.1f s\n", double(t.elapsed()) / 1000.0);
}

// The time is fixed at 10:15, inside the due rows' window, so the outcome does not hang on the
// clock. The statement is built once, and the loop times only its execution and the reading of
// rows.
void runSelection(benchmark::State& st, int heading) {
    Database& db = bench::database();
    const QString today = bench::state().Program_Tarikh;
    fill(db, today);
    const messaging::sms::Selection sel = messaging::sms::windowSelection(today, "10:15", heading);
    qint64 rows = 0;
    for (auto _ : st) {
        const Rows r = db.rows(sel.sql, sel.params);
        rows = qint64(r.size());
        benchmark::DoNotOptimize(rows);
    }
    // An empty selection would give a flattering time for no work, so it is reported as an error.
    if (rows == 0) st.SkipWithError("no due rows selected");
    st.counters["rows"] = double(rows);
}

void BM_SmsGeneralSendSelection(benchmark::State& st) { runSelection(st, 0); }
void BM_SmsHeadingSendSelection(benchmark::State& st) { runSelection(st, 12); }

}  // namespace

BENCHMARK(BM_SmsGeneralSendSelection)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SmsHeadingSendSelection)->Unit(benchmark::kMillisecond)->Iterations(50);
