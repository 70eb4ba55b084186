// The remaining ceiling that admission asks at every save under a ceiling-checking insurer:
// a dependant of a six-member family under the head's family period, on the ten-year
// reception data (each member with his visit lines of ten years, a payment on the period).
#if defined(CLINIC_HAS_reception) && defined(CLINIC_HAS_insurance)
#include "bench/BenchSupport.h"
#include "bench/ReceptionData.h"
#include "core/money/Money.h"
#include "reception/procedures/DeskProcedures.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

constexpr qint64 kHead = 500001;   // members 500001..500006, each with the data's lines
constexpr qint64 kInsurer = 1;

void familyWithPeriod(Database& db) {
    Transaction tx(db);
    for (qint64 m = kHead; m < kHead + 6; ++m)
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, code_meli, unid) VALUES (?,'عضو','خانواده',1,?,?) "
                "ON CONFLICT (code_bimar) DO UPDATE SET code_meli=excluded.code_meli, unid=excluded.unid",
                {m, QString::number(9000000000LL + m), m == kHead ? QString() : QString::number(9000000000LL + kHead)});
    db.exec("DELETE FROM bimeh_bimar_pardakhti WHERE code_bb IN (SELECT code_bb FROM bimeh_bimar WHERE code_bimar=?)",
            {kHead});
    db.exec("DELETE FROM bimeh_bimar WHERE code_bimar=?", {kHead});
    const qint64 period = db.insertReturningId(
        "INSERT INTO bimeh_bimar (code_bimar, code_bimeh, tarikh_shoro, tarikh_payan, saghf_bimeh, saghf_khanevadeh) "
        "VALUES (?,?,'1393/01/01','1402/12/29',?,1)", {kHead, kInsurer, Money::whole(900000000).toVariant()}, "code_bb");
    db.exec("INSERT INTO bimeh_bimar_pardakhti (code_bb, pardakhti_bimeh, pardakhti_tarikh) VALUES (?,?,'1402/01/15')",
            {period, Money::whole(1000000).toVariant()});
    tx.commit();
}

void BM_FamilyRemainingCeiling(benchmark::State& s) {
    Database& db = bench::receptionData();
    AppState& state = bench::state();
    familyWithPeriod(db);
    const QString dependant = QString::number(kHead + 3), insurer = QString::number(kInsurer);
    for (auto _ : s) {
        const reception::deskprocedures::CeilingReply r =
            reception::deskprocedures::saghfMandehReply(db, state, dependant, insurer, QStringLiteral("1402/05/10"));
        if (r.from.isEmpty()) s.SkipWithError("no family period found");
        benchmark::DoNotOptimize(r.remaining);
    }
}

}  // namespace

BENCHMARK(BM_FamilyRemainingCeiling)->Unit(benchmark::kMillisecond);
#endif
