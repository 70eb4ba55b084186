// The admission desk's summaries ("گزارشات خاص") of one busy month on the reception's
// benchmark data (about 85,000 lines): each of the desk's grouped summaries, the summary by
// patient (unsorted) and the doctors per service. The desk is held to a month under 300 ms.
#ifdef CLINIC_HAS_reception
#include "bench/BareReplay.h"
#include "bench/BenchSupport.h"
#include "bench/ReceptionData.h"
#include "reception/report_templates/Summaries.h"
#include "reception/summaries/DeskSummaries.h"
#include "reception/summaries/DoctorServices.h"
#include "reception/visit/VisitListQuery.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

// The desk's summaries in menu order; the argument of BM_DeskSummaryOfAMonth indexes it.
const char* const kDeskSummaries[] = {"N12", "N91", "N15", "N41", "N16", "N18", "N17", "N19", "N61"};

Conditions busyMonth() {
    Conditions f;
    f.add("m.tarikh BETWEEN ? AND ?", {QStringLiteral("1401/05/01"), QStringLiteral("1401/05/30")});
    return f;
}

void BM_DeskSummaryOfAMonth(benchmark::State& s) {
    Database& db = bench::receptionData();
    const char* name = kDeskSummaries[s.range(0)];
    const reception::summaries::DeskSummary* d = reception::summaries::findDeskSummary(QString::fromLatin1(name));
    if (!d) {
        s.SkipWithError("summary not registered");
        return;
    }
    const Conditions f = busyMonth();
    s.SetLabel(name);
    bench::measure(s, db, name, [&](size_t) { s.counters["rows"] = double(d->rows(db, f).rowCount()); });
}

void BM_MonthByPatientUnsorted(benchmark::State& s) {
    Database& db = bench::receptionData();
    const Conditions f = busyMonth();
    bench::measure(s, db, "a month by patient, unsorted", [&](size_t) {
        s.counters["rows"] = double(reception::reporttemplates::summary(db, f, reception::reporttemplates::Summary::Bimar).rowCount());
    });
}

void BM_MonthDoctorsPerService(benchmark::State& s) {
    Database& db = bench::receptionData();
    const Conditions f = busyMonth();
    bench::measure(s, db, "N11 doctors per service of a month", [&](size_t) {
        s.counters["rows"] = double(reception::summaries::doctorServices(db, f).services.rowCount());
    });
}

}  // namespace

BENCHMARK(BM_DeskSummaryOfAMonth)->DenseRange(0, int(std::size(kDeskSummaries)) - 1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MonthByPatientUnsorted)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MonthDoctorsPerService)->Unit(benchmark::kMillisecond)->Iterations(5);
#endif
