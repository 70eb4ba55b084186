// Staff attendance of a centre after years of use: 200 staff members with four movements
// a day over 2,500 days, two million rows. Measures a member's month work list and the
// day's presence list of every member, as the attendance window runs them. Aim: 50 ms on
// SQLite, 100 ms on PostgreSQL.
#include "bench/BenchSupport.h"
#include "core/date/DateText.h"
#include "staff/work_lists/WorkLists.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

constexpr int kStaff = 200;
constexpr int kDays = 2500;
constexpr int kPerDay = 4;
constexpr qint64 kRows = qint64(kStaff) * kDays * kPerDay;
constexpr qint64 kFirstCode = 7100001;

void fill(Database& db, const QString& today) {
    if (db.scalar("SELECT count(*) FROM In_Out_Person WHERE code_person >= ?", {kFirstCode}).toLongLong() >= kRows) return;
    std::fprintf(stderr, "filling %lld attendance rows ...\n", kRows);
    QElapsedTimer t;
    t.start();
    db.exec("DELETE FROM In_Out_Person WHERE code_person >= ?", {kFirstCode});
    db.exec("DROP TABLE IF EXISTS bench_wl_days");
    db.exec("DROP TABLE IF EXISTS bench_wl_staff");
    db.exec("DROP TABLE IF EXISTS bench_wl_k");
    db.exec("CREATE TABLE bench_wl_days (d INTEGER NOT NULL, tarikh VARCHAR(10))");
    db.exec("CREATE TABLE bench_wl_staff (code INTEGER NOT NULL)");
    db.exec("CREATE TABLE bench_wl_k (k INTEGER NOT NULL, saat VARCHAR(5), kind INTEGER)");
    {
        Transaction tx(db);
        for (int d = 0; d < kDays; ++d) {
            const QString day = date::addDays(today, d - kDays + 1);
            db.exec("INSERT INTO bench_wl_days (d, tarikh) VALUES (?,?)", {d, day});
            if (db.scalar("SELECT count(*) FROM tarikh WHERE tarikh=?", {day}).toInt() == 0)
                db.exec("INSERT INTO tarikh (tarikh, code_week, tatil) VALUES (?,?,?)", {day, d % 7, d % 7 == 6 ? 1 : 0});
        }
        for (int s = 0; s < kStaff; ++s) {
            const qint64 code = kFirstCode + s;
            db.exec("INSERT INTO bench_wl_staff (code) VALUES (?)", {code});
            if (db.scalar("SELECT count(*) FROM moshtari WHERE code_moshtari=?", {code}).toInt() == 0)
                db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, daraje, saat_vord, saat_khoroj) "
                        "VALUES (?,?,1,'08:00','16:00')",
                        {code, QStringLiteral("پرسنل %1").arg(s)});
        }
        const std::pair<const char*, int> moves[kPerDay] = {{"07:55", 1}, {"12:00", 2}, {"12:45", 1}, {"16:20", 2}};
        for (int k = 0; k < kPerDay; ++k)
            db.exec("INSERT INTO bench_wl_k (k, saat, kind) VALUES (?,?,?)", {k, moves[k].first, moves[k].second});
        tx.commit();
    }
    db.exec("INSERT INTO In_Out_Person (code_person, tarikh, saat, code_noa_in_out, auto_add) "
            "SELECT s.code, d.tarikh, k.saat, k.kind, 1 "
            "FROM bench_wl_days d CROSS JOIN bench_wl_staff s CROSS JOIN bench_wl_k k ORDER BY d.d, s.code, k.k");
    db.exec("DROP TABLE bench_wl_days");
    db.exec("DROP TABLE bench_wl_staff");
    db.exec("DROP TABLE bench_wl_k");
    db.exec("ANALYZE In_Out_Person");
    std::fprintf(stderr, "filled in %.1f s\n", double(t.elapsed()) / 1000.0);
}

AppState& listState() {
    AppState& s = bench::state();
    s.rights.insert("ab_report_in_out", 1);
    return s;
}

void BM_WorkListsPersonMonth(benchmark::State& st) {
    Database& db = bench::database();
    AppState& state = listState();
    fill(db, state.Program_Tarikh);
    // A whole month before the working date.
    const QString month = date::addDays(state.Program_Tarikh, -35).left(8);
    qint64 days = 0;
    for (auto _ : st) {
        const staff::worklists::PeriodList list =
            staff::worklists::periodWorkList(db, state, month + "01", month + "31", kFirstCode + 17, true);
        days = qint64(list.days.size());
        benchmark::DoNotOptimize(days);
    }
    if (days == 0) st.SkipWithError("no calendar days listed");
    st.counters["days"] = double(days);
}

void BM_WorkListsDayPresence(benchmark::State& st) {
    Database& db = bench::database();
    AppState& state = listState();
    fill(db, state.Program_Tarikh);
    qint64 lines = 0;
    for (auto _ : st) {
        const staff::worklists::PresenceList list = staff::worklists::dailyPresence(db, state, date::addDays(state.Program_Tarikh, -3), true);
        lines = qint64(list.lines.size());
        benchmark::DoNotOptimize(lines);
    }
    if (lines < kStaff) st.SkipWithError("staff missing from the list");
    st.counters["staff"] = double(lines);
}

}  // namespace

BENCHMARK(BM_WorkListsPersonMonth)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_WorkListsDayPresence)->Unit(benchmark::kMillisecond)->Iterations(50);
