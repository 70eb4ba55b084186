// The insurers' claim file of a month: about 20,800 sheets of the 2.5 million (16,600 of them
// claimable, the free tariff's left out), each with its line, read, written in the code page
// and saved (both copies); beside it the least SQL reading the same sheets and lines.
#ifdef CLINIC_HAS_lab
#include "bench/BareReplay.h"
#include "bench/BenchSupport.h"
#include "bench/HandSql.h"
#include "bench/SheetsData.h"
#include "insurance/claims/ClaimExport.h"
#include "insurance/claims/ClaimVariants.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

// By hand: the month's claimable sheets with the patient's insurance number, the count of the
// free tariff's sheets left out, and the sheets' claimable lines with their service's and
// assistant's codes, every value read (the file's text is not built).
void claimMonthByHand(bench::HandSql& hand, const QString& from, const QString& to) {
    const QVariantList month{from, to, bench::kLabDepartment};
    const auto sheets = hand.rows(
        "SELECT n.code_noskheh, n.radif, n.tarikh_noskheh, n.RD_Tarikh_Aval, n.LD_Tarikh_Akhar, n.tarikh_etebar_daftar,"
        " n.shomare_safeh_noskheh, n.code_goroh_pezeshk, n.code_gens, n.code_bimeh, n.code_noa_bimeh, n.sh_bimeh, n.serialn,"
        " n.code_pezeshk, n.DD_Code_Tashkhis, n.code_noa_khadamat, n.code_noa_daftarche, n.r_noskheh, n.r_bimar, n.r_bimeh,"
        " b.sh_bimeh FROM noskhehha n LEFT JOIN bimaran b ON b.code_bimar = n.code_bimar"
        " WHERE n.tarikh_noskheh BETWEEN ? AND ? AND n.code_bakhsh <> ? AND COALESCE(n.code_bimeh, 0) <> 1"
        " ORDER BY n.code_noskheh", month);
    const QVariant free = hand.scalar("SELECT COUNT(*) FROM noskhehha n WHERE n.tarikh_noskheh BETWEEN ? AND ?"
                                      " AND n.code_bakhsh <> ? AND n.code_bimeh = 1", month);
    // The lines reached from the sheets, through the sheet code's index.
    const auto lines = hand.rows(
        "SELECT m.code_noskheh, m.code_noa_khedmat, d.code_ertebat, m.code_ozve, m.tedad_jalase, m.tedad_nahie,"
        " m.code_dastyar, ds.code_takhasos_dastyar, m.tedad_darman, m.r_azad, m.r_bimeh, m.r_bimar"
        " FROM noskhehha n JOIN morajeat m ON m.code_noskheh = n.code_noskheh"
        " LEFT JOIN darmanha d ON d.code_darman = m.code_darman LEFT JOIN dastyaran ds ON ds.code_dastyar = m.code_dastyar"
        " WHERE n.tarikh_noskheh BETWEEN ? AND ? AND n.code_bakhsh <> ? AND COALESCE(n.code_bimeh, 0) <> 1"
        " AND (m.not_bimeh IS NULL OR m.not_bimeh = 0) ORDER BY m.code_noskheh, m.code_morajeh", month);
    benchmark::DoNotOptimize(sheets.size() + lines.size() + size_t(free.toLongLong()));
}

void BM_ClaimFileMonth(benchmark::State& s) {
    Database& db = bench::sheetsData();
    const insurance::claims::ClaimVariant* variant = insurance::claims::claimVariant("Tamin_Ejtemaei");
    insurance::claims::ClaimHeader header;
    header.centreCode = "12345";
    header.centreName = QStringLiteral("مركز");
    header.fromDate = "1402/06/01";
    header.toDate = "1402/06/30";
    insurance::claims::SheetFilter filter;
    // The laboratory's orders of the month are sheets too, without claimable lines here.
    filter.where.add("n.tarikh_noskheh BETWEEN ? AND ? AND n.code_bakhsh <> ?",
                     {header.fromDate, header.toDate, bench::kLabDepartment});
    int sheets = 0;
    bench::HandSql hand(db);
    bench::measure(s, db, "a month's claim file", [&](size_t) {
        const auto done = insurance::claims::exportClaimFile(db, *variant, header, filter, QStringLiteral("تامين"));
        if (done.refusal)
            throw DbError(QString::number(done.refusal->sheet) + " " + done.refusal->tag + " " + done.refusal->message);
        sheets = done.sheets;
    }, {}, [&](size_t) { claimMonthByHand(hand, header.fromDate, header.toDate); });
    s.counters["sheets"] = sheets;
}
BENCHMARK(BM_ClaimFileMonth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
#endif
