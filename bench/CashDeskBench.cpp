// The cash desk on ten years of a busy centre (the visit lines the admission benchmark
// loads: ten million lines, about 2,800 a day, a patient with 500 lines). Measures what a
// cashier waits for: the window opening on the working day (payable lines, debtors of the
// day, the cashier's receipts and their total) and a patient's balances by doctor and by
// department with the patient's row and sums.
#ifdef CLINIC_HAS_reception
#include "bench/BareReplay.h"
#include "bench/BenchSupport.h"
#include "reception/cashdesk/CashDesk.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

constexpr qint64 kLines = 10000000;
constexpr qint64 kPatients = 1000000;
constexpr qint64 kHeavyPatient = 1;
constexpr qint64 kPayService = 9001;
constexpr qint64 kCashier = 3;
constexpr int kPaymentsOfTheDay = 300;
const QString kToday = QStringLiteral("1402/05/10");

// The visit lines come from the admission benchmark's load (the same database). The day's
// payments are added inside a transaction that is rolled back afterwards, so the shared
// database is left as it was.
class Day {
public:
    explicit Day(benchmark::State& s) : db(bench::database()) {
        if (db.scalar("SELECT COUNT(*) FROM morajeat").toLongLong() < kLines) {
            s.SkipWithError("the visit lines are not loaded: run BM_AdmissionOpensOnTheWorkingDay first");
            return;
        }
        ready = true;
        db.begin();
        const qint64 first = db.scalar("SELECT MAX(code_morajeh) FROM morajeat").toLongLong() + 1;
        for (int i = 0; i < kPaymentsOfTheDay; ++i)
            db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_bakhsh, code_pezeshk, code_darman,"
                    " tedad_darman, r_bed, r_bes, code_sandogh, code_user_insert, code_pay, row_version)"
                    " VALUES (?,?,?,?,?,?,1,0,?,?,?,1,0)",
                    {first + i, 2 + (i * 7919) % (kPatients - 1), kToday, 1 + i % 8, 1 + i % 60, kPayService,
                     (i % 40 + 1) * 15000, i % 4 == 0 ? kCashier + 1 : kCashier, kCashier});
    }
    ~Day() {
        if (ready) db.rollback();
    }
    Database& db;
    bool ready = false;
};

void BM_CashDeskOpensOnTheWorkingDay(benchmark::State& s) {
    Day day(s);
    if (!day.ready) return;
    bench::measure(s, day.db, "cash desk opens on the working day", [&](size_t) {
        const auto payable = reception::cashdesk::payableLines(day.db, kToday);
        const auto owing = reception::cashdesk::debtors(day.db, kToday);
        const auto mine = reception::cashdesk::receipts(day.db, kToday, kPayService, kCashier);
        s.counters["payable"] = double(payable.size());
        s.counters["debtors"] = double(owing.size());
        s.counters["receipts"] = double(mine.rows.size());
    });
}

// The 500-line patient and a patient of ten lines, in turn.
void BM_CashDeskPatientBalances(benchmark::State& s) {
    Day day(s);
    if (!day.ready) return;
    bench::measure(s, day.db, "a patient's balances by doctor and department", [&](size_t i) {
        const qint64 patient = i % 2 == 0 ? kHeavyPatient : 2 + qint64(i * 7717) % (kPatients - 1);
        benchmark::DoNotOptimize(reception::cashdesk::loadPatient(day.db, patient));
        benchmark::DoNotOptimize(reception::cashdesk::balancesBy(day.db, patient, accounts::BalanceGroup::Doctor));
        benchmark::DoNotOptimize(reception::cashdesk::balancesBy(day.db, patient, accounts::BalanceGroup::Department));
    });
}

}  // namespace

BENCHMARK(BM_CashDeskOpensOnTheWorkingDay)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_CashDeskPatientBalances)->Unit(benchmark::kMillisecond)->Iterations(30);
#endif
