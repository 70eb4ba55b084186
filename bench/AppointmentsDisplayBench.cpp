// The waiting-room display and the day queue of all doctors on ten years of appointment
// slots (about three million: forty doctors, twenty slots each, every day from 1393 to
// 1402). What is timed is one rebuild of each: the display every ten seconds on every
// waiting-room screen, the queue at each step through the calendar. Aim: 50 ms on SQLite,
// 100 ms on PostgreSQL.
//
// The slots are written once (one transaction, a kept multi-row insert) and marked by their
// inserting user, so a later run finds them. Run it on a database of its own
// (CLINIC_BENCH_DIR / CLINIC_BENCH_SCHEMA) when another desk's benchmark fills slots too.
#ifdef CLINIC_HAS_appointments
#include "appointments/queue/DayQueue.h"
#include "bench/BenchSupport.h"
#include "core/date/SolarHijri.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace clinic;
namespace q = clinic::appointments::queue;

namespace {

constexpr int kDoctors = 40, kSlotsPerDay = 20, kPatients = 1000;
constexpr qint64 kFiller = 990077;   // code_user_insert of the benchmark's slots
const QString kToday = QStringLiteral("1402/05/10");

QString text(const solarhijri::Ymd& d) {
    return QStringLiteral("%1/%2/%3").arg(d.year, 4, 10, QChar('0')).arg(d.month, 2, 10, QChar('0')).arg(d.day, 2, 10, QChar('0'));
}

void fillLookups(Database& db) {
    Transaction tx(db);
    for (int d = 1; d <= kDoctors; ++d)
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, name_takhasos, active, radif) VALUES (?,?,?,1,?)"
                " ON CONFLICT (code_pezeshk) DO NOTHING",
                {d, QStringLiteral("پزشك %1").arg(d), QStringLiteral("تخصص"), d});
    if (db.scalar("SELECT COUNT(*) FROM bimaran").toLongLong() < kPatients)
        for (int p = 1; p <= kPatients; ++p)
            db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (?,?,?) ON CONFLICT (code_bimar) DO NOTHING",
                    {p, QStringLiteral("بيمار"), QStringLiteral("نمونه %1").arg(p)});
    tx.commit();
}

// Past days are visited (done, now and then absent or late); today is half way through;
// later days are booked without marks. A fifth of the slots stays free.
void fillSlots(Database& db) {
    const qint64 first = solarhijri::toJulianDay(1393, 1, 1), end = solarhijri::toJulianDay(1403, 1, 1);
    const qint64 want = (end - first) * kDoctors * kSlotsPerDay;
    if (db.scalar("SELECT COUNT(*) FROM vaght_dehi WHERE code_user_insert=?", {kFiller}).toLongLong() >= want) return;
    std::fprintf(stderr, "writing %lld slots ...\n", want);
    QElapsedTimer clock;
    clock.start();
    db.exec("DELETE FROM vaght_dehi WHERE code_user_insert=?", {kFiller});
    const qint64 today = solarhijri::toJulianDay(1402, 5, 10);
    constexpr int kColumns = 11, kPerStatement = 80;   // 880 values: within SQLite's bound
    QStringList marks;
    for (int i = 0; i < kPerStatement; ++i) marks << "(?,?,?,20,?,?,?,?,?,?,?,?)";
    const QString insert = "INSERT INTO vaght_dehi (code_pezeshk, tarikh, saat, meghdar, code_week, code_bimar, code_nobat,"
                           " done, not_come, takhir, entezar, code_user_insert) VALUES " + marks.join(",");
    QRandomGenerator rnd(42);
    QVariantList values;
    values.reserve(kColumns * kPerStatement);
    const QVariant none{QMetaType(QMetaType::LongLong)};
    Transaction tx(db);
    for (qint64 jd = first; jd < end; ++jd) {
        const QString tarikh = text(solarhijri::fromJulianDay(jd));
        const int week = int((jd + 2) % 7);
        for (int d = 1; d <= kDoctors; ++d)
            for (int s = 0; s < kSlotsPerDay; ++s) {
                const bool free = rnd.bounded(5) == 0;
                const int roll = int(rnd.bounded(20));
                const bool past = jd < today || (jd == today && s < kSlotsPerDay / 2);
                const int minutes = 8 * 60 + s * 20;
                values << d << tarikh
                       << QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0'))
                       << week << (free ? none : QVariant(qint64(rnd.bounded(kPatients) + 1))) << (s + 1)
                       << int(past && !free && roll > 1) << int(past && roll == 0) << int(past && roll == 1)
                       << int(!past && roll == 2) << kFiller;
                if (values.size() == kColumns * kPerStatement) {
                    db.exec(insert, values);
                    values.clear();
                }
            }
    }
    // The rest, one row at a time (fewer than one statement's worth).
    for (int i = 0; i < values.size(); i += kColumns)
        db.exec("INSERT INTO vaght_dehi (code_pezeshk, tarikh, saat, meghdar, code_week, code_bimar, code_nobat, done,"
                " not_come, takhir, entezar, code_user_insert) VALUES (?,?,?,20,?,?,?,?,?,?,?,?)",
                values.mid(i, kColumns));
    tx.commit();
    if (db.engine() == Engine::Postgres) db.exec("ANALYZE vaght_dehi");
    else db.exec("ANALYZE");
    std::fprintf(stderr, "written in %.1f s\n", clock.elapsed() / 1000.0);
}

Database& filled() {
    Database& db = bench::database();
    static bool done = false;
    if (!done) {
        fillLookups(db);
        fillSlots(db);
        done = true;
    }
    return db;
}

void rebuild(benchmark::State& st, int perDoctor) {
    Database& db = filled();
    size_t doctors = 0;
    for (auto _ : st) {
        const auto rows = q::openTurns(db, kToday, perDoctor);
        doctors = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    st.counters["doctors"] = double(doctors);
}

void BM_WaitingRoomDisplayRefresh(benchmark::State& st) { rebuild(st, q::kDisplayTurns); }
void BM_DayQueueBuild(benchmark::State& st) { rebuild(st, q::kDayQueueTurns); }

}  // namespace

BENCHMARK(BM_WaitingRoomDisplayRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DayQueueBuild)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
