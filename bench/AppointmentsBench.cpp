// Slot generation of one doctor over three months: every weekday, 08:00 to 20:00 at a
// ten-minute step, with the turns numbered (about 6,500 slots), as the manager lays out a
// season at once. Aim: 2 s.
#include "appointments/generation/SlotGeneration.h"
#include "bench/BenchSupport.h"
#include "core/date/SolarHijri.h"

#include <benchmark/benchmark.h>

using namespace clinic;
namespace gen = clinic::appointments::generation;

namespace {

constexpr qint64 kDoctor = 990001;
const QString kFrom = "1404/01/01", kTo = "1404/03/31";

QString text(const solarhijri::Ymd& d) {
    return QStringLiteral("%1/%2/%3").arg(d.year, 4, 10, QChar('0')).arg(d.month, 2, 10, QChar('0')).arg(d.day, 2, 10, QChar('0'));
}

// The calendar rows of the three months, where the database does not have them yet.
void ensureCalendar(Database& db) {
    Transaction tx(db);
    const qint64 first = solarhijri::toJulianDay(1404, 1, 1);
    for (qint64 jd = first; jd < first + 93; ++jd) {
        const QString t = text(solarhijri::fromJulianDay(jd));
        if (db.scalar("SELECT count(*) FROM tarikh WHERE tarikh=?", {t}).toInt() == 0)
            db.exec("INSERT INTO tarikh (tarikh, code_week) VALUES (?,?)", {t, int((jd + 2) % 7)});
    }
    tx.commit();
}

void BM_GenerateThreeMonthsOfOneDoctor(benchmark::State& st) {
    Database& db = bench::database();
    AppState state = bench::state();
    state.rights.insert("ab_tanzimat_vaght", 1);
    ensureCalendar(db);
    int made = 0;
    for (auto _ : st) {
        st.PauseTiming();
        db.exec("DELETE FROM vaght_dehi WHERE code_pezeshk=?", {kDoctor});
        st.ResumeTiming();
        made = 0;
        for (int week = 0; week <= 6; ++week) {
            gen::HourlyRequest r;
            r.fromDate = kFrom;
            r.toDate = kTo;
            r.fromHour = 8;
            r.toHour = 20;
            r.step = 10;
            r.code_week = week;
            r.code_pezeshk = kDoctor;
            r.code_bakhsh = 1;
            r.numberTurns = true;
            made += gen::Create_Time_Saati(db, state, r).made;
        }
    }
    st.counters["slots"] = made;
    db.exec("DELETE FROM vaght_dehi WHERE code_pezeshk=?", {kDoctor});
}

}  // namespace

BENCHMARK(BM_GenerateThreeMonthsOfOneDoctor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
