// One goods issue from the admission desk on a busy centre's database (the admission
// benchmark's ten years of visit lines): a ten-line consumption set written as an issue
// document with its lines and the visit line's link. Everything is rolled back afterwards,
// so the shared database is left as it was.
#ifdef CLINIC_HAS_reception
#include "bench/BenchSupport.h"
#include "bench/ReceptionData.h"
#include "core/report/ReportHost.h"
#include "reception/admission/DeskContext.h"
#include "warehouse/goods_issue/GoodsIssue.h"
#include "reception/visit/VisitStore.h"
#include "warehouse/documents/ConsumptionSet.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

// Messages are counted, not shown: a benchmark has no one to press OK.
class QuietHost : public report::ReportHost {
public:
    QStringList messages;
    void message(const QString& text) override { messages << text; }
    void openFolder(const QString&) override {}
    bool preview(const report::Rendered&) override { return false; }
    bool print(const report::Rendered&) override { return false; }
    void design(const QString&, const QString&, const report::ReportData&) override {}
};

void BM_GoodsIssueOfATenLineSet(benchmark::State& s) {
    Database& db = bench::receptionData();
    AppState& st = bench::state();
    st.rights.insert("ab_insert_anbar", 1);
    QuietHost host;
    report::setHost(&host);
    // The last day's lines, newest first: each run issues on a line of its own.
    const Rows lines = db.rows("SELECT code_morajeh, code_darman FROM morajeat WHERE tarikh ="
                               " (SELECT MAX(tarikh) FROM morajeat) ORDER BY code_morajeh DESC");
    if (lines.empty()) {
        s.SkipWithError("no visit lines");
        report::setHost(nullptr);
        return;
    }
    db.begin();
    // A general ten-line set for every service of those lines, with fractional quantities.
    QSet<qint64> services;
    for (const Row& r : lines) services.insert(r.integer("code_darman"));
    for (qint64 service : services)
        for (int k = 1; k <= 10; ++k)
            warehouse::addSetLine(db, service, 0, 1000 + k, 1, Money::parse("1.25"), Money::parse("12500.5"));
    reception::admission::DeskContext ctx(db, st);
    size_t next = 0;
    for (auto _ : s) {
        s.PauseTiming();
        reception::admission::DeskView v{ctx};
        v.currentLine = *reception::visit::load(db, lines[next++ % lines.size()].integer("code_morajeh"));
        s.ResumeTiming();
        warehouse::goodsissue::issueForCurrentLine(v);
    }
    db.rollback();
    report::setHost(nullptr);
    if (host.messages.isEmpty() || host.messages.back() != warehouse::goodsissue::texts::Issued)
        s.SkipWithError("the issue was not made");
}

}  // namespace

BENCHMARK(BM_GoodsIssueOfATenLineSet)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
#endif
