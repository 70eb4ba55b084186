// The post-login initialisation on ten years of a busy centre (a million patients, ten
// million visit lines, filled by the patients and reception benchmarks): what a user waits
// for between the shift choice and a working main window. Aim: 50 ms on SQLite, 100 ms on
// PostgreSQL. The latest data date reads max(tarikh) of the dated tables; the counters
// count a month of audit rows and of negative payments.
#include "bench/BareReplay.h"
#include "bench/BenchSupport.h"
#include "core/app/PostLogin.h"
#include "core/calendar/CalendarYear.h"

#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;

namespace {

constexpr qint64 kBenchUser = 990001;   // its login rows are removed after each run

void ensureCalendar(Database& db) {
    for (const char* year : {"1401", "1402"})
        if (calendar::yearRowCount(db, year) == 0) calendar::generateYear(db, year, 1);
}

void BM_PostLoginInitialisation(benchmark::State& s) {
    Database& db = bench::database();
    ensureCalendar(db);
    AppState st = bench::state();
    st.Program_Code_User = kBenchUser;
    st.Program_Name_User = "bench";
    st.Program_admin = false;
    st.rights.insert("ab_tarikh_kochektar", 1);   // the bench date lies inside the filled years
    st.rights.insert("ab_moshahede_alarm", 1);
    st.rights.insert("show_paziresh", 1);
    std::fprintf(stderr, "post-login over %lld visit lines, %lld patients\n",
                 db.scalar("SELECT count(*) FROM morajeat").toLongLong(), db.scalar("SELECT count(*) FROM bimaran").toLongLong());
    Prompts prompts;   // messages go nowhere: the bench times the work, not the boxes
    PostLoginHooks hooks;
    bench::measure(
        s, db, "post-login initialisation",
        [&](size_t) {
            PostLogin p(db, st, prompts, hooks);
            benchmark::DoNotOptimize(p.run());
        },
        [&] { db.exec("DELETE FROM syslog WHERE code_user = ?", {kBenchUser}); });
    s.counters["negative"] = st.Tedad_Negetive_Payment;
    s.counters["del_edit"] = st.Tedad_Del_Edit;
}

}  // namespace

BENCHMARK(BM_PostLoginInitialisation)->Unit(benchmark::kMillisecond)->Iterations(30);
