// Slot generation of one doctor over three months: every weekday, 08:00 to 20:00 at a
// ten-minute step, with the turns numbered (about 6,500 slots), as the manager lays out a
// season at once. Aim: 2 s.
#include "appointments/book/BookSearch.h"
#include "appointments/generation/SlotGeneration.h"
#include "bench/BenchSupport.h"
#include "core/date/SolarHijri.h"

#include <QElapsedTimer>
#include <functional>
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

namespace {

// ---- The appointment book over ten years of slots ----
// 1395/01/01 to 1404/12/30 (3,600 days of 12 months of 30), 20 doctors, 42 slots a day each
// from 08:00 at fifteen minutes: about 3 million slots, seven in ten booked by one of 50,000
// patients, and 200,000 visit lines of those patients for the book's figures. Aims: a
// doctor's day under 50 ms (SQLite) / 100 ms (PostgreSQL), a month's search with the full
// figures under 300 ms.
constexpr int kBookDoctors = 20, kBookPatients = 50000, kSlotsPerDay = 42, kBookYears = 10;
constexpr qint64 kBookVisits = 200000, kBookDoctorBase = 980001, kBookVisitBase = 900000000;

QString bookDay(int index) {
    return QStringLiteral("%1/%2/%3").arg(1395 + index / 360).arg(index % 360 / 30 + 1, 2, 10, QChar('0'))
        .arg(index % 30 + 1, 2, 10, QChar('0'));
}

// Multi-row inserts with bound values, prepared once per row count, in one transaction.
void insertRows(Database& db, const QString& head, int columns, const std::vector<QVariantList>& rows) {
    constexpr int perStatement = 200;
    const QString one = "(" + QString("?,").repeated(columns - 1) + "?)";
    for (size_t i = 0; i < rows.size(); i += perStatement) {
        const size_t n = std::min(rows.size() - i, size_t(perStatement));
        QStringList values;
        QVariantList params;
        for (size_t k = 0; k < n; ++k) {
            values << one;
            params += rows[i + k];
        }
        db.exec(head + values.join(','), params);
    }
}

void fillBook(Database& db) {
    const qint64 want = qint64(kBookYears) * 360 * kBookDoctors * kSlotsPerDay;
    const qint64 have = db.scalar("SELECT COUNT(*) FROM vaght_dehi WHERE code_pezeshk >= ? AND code_pezeshk < ?",
                                  {kBookDoctorBase, kBookDoctorBase + kBookDoctors}).toLongLong();
    if (have >= want) return;
    QElapsedTimer t;
    t.start();
    std::fprintf(stderr, "filling %lld slots ...\n", want);
    Transaction tx(db);
    db.exec("DELETE FROM vaght_dehi WHERE code_pezeshk >= ? AND code_pezeshk < ?",
            {kBookDoctorBase, kBookDoctorBase + kBookDoctors});
    for (int d = 0; d < kBookDoctors; ++d)
        if (db.scalar("SELECT COUNT(*) FROM pezeshkan WHERE code_pezeshk=?", {kBookDoctorBase + d}).toInt() == 0)
            db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, radif, active) VALUES (?,?,?,1)",
                    {kBookDoctorBase + d, QStringLiteral("پزشک نوبت %1").arg(d), 100 + d});
    const QString head =
        "INSERT INTO vaght_dehi (code_pezeshk, tarikh, saat, meghdar, code_week, code_bimar, code_darman, code_bakhsh,"
        " done, code_user_insert) VALUES ";
    quint64 seed = 88172645463325252ULL;
    auto next = [&seed] { seed ^= seed << 13; seed ^= seed >> 7; seed ^= seed << 17; return seed; };
    std::vector<QVariantList> rows;
    rows.reserve(kBookDoctors * kSlotsPerDay);
    for (int day = 0; day < kBookYears * 360; ++day) {
        rows.clear();
        const QString tarikh = bookDay(day);
        for (int d = 0; d < kBookDoctors; ++d)
            for (int k = 0; k < kSlotsPerDay; ++k) {
                const int minutes = 8 * 60 + k * 15;
                const bool booked = next() % 10 < 7;
                rows.push_back({kBookDoctorBase + d, tarikh,
                                QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0')),
                                15, day % 7, booked ? QVariant(qint64(1 + next() % kBookPatients)) : QVariant(),
                                booked ? QVariant(1 + int(next() % 50)) : QVariant(), 1, booked && next() % 2 ? 1 : 0, 1});
            }
        insertRows(db, head, 10, rows);
        if (day % 360 == 359) std::fprintf(stderr, "  year %d, %lld s\n", 1395 + day / 360, t.elapsed() / 1000);
    }
    // The patients' visit lines (their debt and visit days).
    db.exec("DELETE FROM morajeat WHERE code_morajeh >= ? AND code_morajeh < ?", {kBookVisitBase, kBookVisitBase + kBookVisits});
    rows.clear();
    for (qint64 i = 0; i < kBookVisits; ++i)
        rows.push_back({kBookVisitBase + i, qint64(1 + next() % kBookPatients), bookDay(int(next() % 3600)),
                        qint64(100000 + next() % 900000), qint64(next() % 100000)});
    insertRows(db, "INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, r_bed, r_bes) VALUES ", 5, rows);
    tx.commit();
    // As the autovacuum leaves them after a day's work: statistics, and on PostgreSQL the
    // visibility map the index-only counts of the figures read.
    if (db.engine() == Engine::Postgres) {
        db.exec("VACUUM ANALYZE vaght_dehi");
        db.exec("VACUUM ANALYZE morajeat");
    } else {
        db.exec("ANALYZE");
    }
    std::fprintf(stderr, "filled in %lld s\n", t.elapsed() / 1000);
}

Database& bookDatabase() {
    static bool done = false;
    Database& db = bench::database();
    if (!done) {
        fillBook(db);
        done = true;
    }
    return db;
}

void BM_BookDoctorDay(benchmark::State& st) {
    Database& db = bookDatabase();
    AppState state = bench::state();
    state.Program_Tarikh = "1404/06/01";
    const auto figures = st.range(0) ? appointments::Figures::Full : appointments::Figures::Light;
    int day = 0;
    size_t rows = 0;
    for (auto _ : st) {
        // A different doctor and day each time, so no answer comes from a warm page alone.
        const auto list = appointments::doctorDayList(db, state, kBookDoctorBase + day % kBookDoctors,
                                                      bookDay(3000 + (day * 37) % 600), appointments::DayView::Normal,
                                                      figures);
        rows = list->size();
        ++day;
    }
    st.counters["rows"] = double(rows);
}

// Runs the search with a filter made for each iteration n.
void searchLoop(benchmark::State& st, const std::function<appointments::SearchFilter(int)>& make) {
    Database& db = bookDatabase();
    AppState state = bench::state();
    state.Program_Tarikh = "1404/06/01";
    int n = 0;
    size_t rows = 0;
    for (auto _ : st) rows = appointments::Search_Vaght_Dehi(db, state, make(n++), true)->size();
    st.counters["rows"] = double(rows);
}

// One month of reserved slots: one doctor's (Arg 1) or every doctor's (Arg 0).
void BM_BookMonthSearch(benchmark::State& st) {
    const bool oneDoctor = st.range(0) != 0;
    searchLoop(st, [oneDoctor](int month) {
        appointments::SearchFilter f;
        f.code_pezeshk = oneDoctor ? kBookDoctorBase + month % kBookDoctors : 0;
        const int first = 3000 + (month % 20) * 30;
        f.tarikhFrom = bookDay(first);
        f.tarikhTo = bookDay(first + 29);
        f.reserved = true;
        return f;
    });
}

// Every slot of one patient over the ten years.
void BM_BookPatientSearch(benchmark::State& st) {
    searchLoop(st, [](int n) {
        appointments::SearchFilter f;
        f.code_bimar = QString::number(1 + (n * 7919) % kBookPatients);
        return f;
    });
}

}  // namespace

BENCHMARK(BM_BookDoctorDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BookMonthSearch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BookPatientSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GenerateThreeMonthsOfOneDoctor)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
