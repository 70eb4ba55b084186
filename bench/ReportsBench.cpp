// The reception's reports on ten years of a busy centre: what a manager waits for after the
// visit search. The search's first page with its totals (a month, one doctor, two insurers),
// the grouped summaries of one month, a year by date and a user's shift table for a year.
#ifdef CLINIC_HAS_reception
#include "bench/BareReplay.h"
#include "bench/BenchSupport.h"
#include "bench/ReceptionData.h"
#include "reception/admission_ui/VisitListModel.h"
#include "reception/report_templates/Summaries.h"
#include "reception/search/SearchConditions.h"
#include "reception/visit/VisitListQuery.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

// With doctorAndInsurers false, the two dates are the only criteria set; with true, one doctor and
// two insurers narrow the same month further. Both ends of the range are dates in zero-padded
// text.
reception::search::ReportFilter monthFilter(bool doctorAndInsurers) {
    reception::search::SearchCriteria c;
    c.dates = {QStringLiteral("1401/05/01"), QStringLiteral("1401/05/30")};
    if (doctorAndInsurers) {
        c.code_pezeshk = 6;   // whose services the fill gives insurer 2
        c.bimehList = {2, 3};
    }
    return reception::search::buildFilter(c, {});
}

// The column list and the filter are built once, before the measuring, so a run times the making
// of the statement, the reading of its rows and the totals over the same conditions.
void BM_SearchFirstPageWithTotals(benchmark::State& s) {
    Database& db = bench::receptionData();
    const QStringList listed = reception::admission::VisitListModel().fields();
    const reception::search::ReportFilter f = monthFilter(true);
    bench::measure(s, db, "search: a month, one doctor, two insurers, list and totals", [&](size_t) {
        // The statement's text and the bound values must come from the same conditions object,
        // since the values are matched to the placeholders by position. Lines of one day are
        // ordered by code_morajeh.
        const Rows rows = db.rows(reception::visit::listStatement(db, f.conditions, "m.tarikh, m.code_morajeh", listed), f.conditions.values());
        benchmark::DoNotOptimize(reception::visit::listSums(db, f.conditions));
        s.counters["lines"] = double(rows.size());
    });
}

// The benchmark argument is a Summary value passed as an int and cast back here. The value -1 is a
// marker for the paymentKinds branch, so no real member of Summary may take it.
void BM_MonthSummary(benchmark::State& s) {
    Database& db = bench::receptionData();
    const auto kind = reception::reporttemplates::Summary(s.range(0));
    const reception::search::ReportFilter f = monthFilter(false);
    bench::measure(s, db, "a month's grouped summary", [&](size_t) {
        const DataTable t = kind == reception::reporttemplates::Summary(-1) ? reception::reporttemplates::paymentKinds(db, f.conditions)
                                                                  : reception::reporttemplates::summary(db, f.conditions, kind);
        s.counters["groups"] = double(t.rowCount());
    });
}

// The filter holds only the two dates, so the grouping runs over the visit lines of the whole
// year. The summary is called inside the counter's assignment and is timed there.
void BM_YearByDate(benchmark::State& s) {
    Database& db = bench::receptionData();
    reception::search::SearchCriteria c;
    c.dates = {QStringLiteral("1401/01/01"), QStringLiteral("1401/12/29")};
    const reception::search::ReportFilter f = reception::search::buildFilter(c, {});
    bench::measure(s, db, "a year by date", [&](size_t) {
        s.counters["days"] = double(reception::reporttemplates::summary(db, f.conditions, reception::reporttemplates::Summary::Tarikh).rowCount());
    });
}

// No search filter is built here: the dates and the person's code, 3, go straight to shiftTable.
// The counter is overwritten by each run, so the last run's row count is the one reported.
void BM_UserShiftTableOfAYear(benchmark::State& s) {
    Database& db = bench::receptionData();
    bench::measure(s, db, "a user's shift table for a year", [&](size_t) {
        const DataTable t = reception::reporttemplates::shiftTable(db, QStringLiteral("1401/01/01"), QStringLiteral("1401/12/29"),
                                                         reception::reporttemplates::ShiftPerson::User, 3);
        s.counters["days"] = double(t.rowCount());
    });
}

}  // namespace

// The fixed number of iterations replaces the library's own choice, so slow and quick engines are
// compared over equally many runs.
BENCHMARK(BM_SearchFirstPageWithTotals)->Unit(benchmark::kMillisecond)->Iterations(20);
// Doctor, service, insurer, date, user, and -1 for the payment kinds.
BENCHMARK(BM_MonthSummary)
    ->Arg(int(reception::reporttemplates::Summary::Pezeshk))
    ->Arg(int(reception::reporttemplates::Summary::Darman))
    ->Arg(int(reception::reporttemplates::Summary::Bimeh))
    ->Arg(int(reception::reporttemplates::Summary::Tarikh))
    ->Arg(int(reception::reporttemplates::Summary::User))
    ->Arg(-1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_YearByDate)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UserShiftTableOfAYear)->Unit(benchmark::kMillisecond)->Iterations(5);
#endif
