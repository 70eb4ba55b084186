// The insurers' claim file of a month: about 20,800 sheets of the 2.5 million, each with its
// line, read, written in the code page and saved (both copies).
#ifdef CLINIC_HAS_lab
#include "bench/BenchSupport.h"
#include "bench/SheetsData.h"
#include "insurance/claims/ClaimExport.h"
#include "insurance/claims/ClaimVariants.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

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
    for (auto _ : s) {
        const auto done = insurance::claims::exportClaimFile(db, *variant, header, filter, QStringLiteral("تامين"));
        if (done.refusal) {
            s.SkipWithError((QString::number(done.refusal->sheet) + " " + done.refusal->tag + " " + done.refusal->message).toStdString().c_str());
            break;
        }
        sheets = done.sheets;
    }
    s.counters["sheets"] = sheets;
}
BENCHMARK(BM_ClaimFileMonth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
#endif
