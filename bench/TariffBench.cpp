// The tariff window's heavy commands on the reception's benchmark data: re-pricing the
// admitted lines of a busy month (about 85,000 lines) from the tariff rows, bringing a
// 5,000-row tariff workbook into the catalogue (read, checked and written), and a bulk change
// (prices from K units) of a 5,000-row insurer's catalogue (held to under 2 s).
#ifdef CLINIC_HAS_reception
#include "bench/BareReplay.h"
#include "bench/BenchSupport.h"
#include "bench/ReceptionData.h"
#include "reception/catalogue/Catalogue.h"
#include "reception/tariff_bulk/TariffBulk.h"
#include "reception/tariff_bulk/VisitRepricing.h"
#include "reception/tariff_import/TariffImport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <xlsxwriter.h>

using namespace clinic;

namespace {

// A month of the benchmark data: 1402/05, about 83,000 lines.
const QString kMonthFrom = QStringLiteral("1402/05/01");
const QString kMonthTo = QStringLiteral("1402/05/30");
// The imported rows' own insurer, department and category, emptied before each run.
constexpr qint64 kImportInsurer = 977;
constexpr int kImportRows = 5000;

void BM_RepriceBusyMonth(benchmark::State& s) {
    Database& db = bench::receptionData();
    AppState& st = bench::state();
    const qint64 lines = db.scalar("SELECT COUNT(*) FROM morajeat WHERE tarikh BETWEEN ? AND ?", {kMonthFrom, kMonthTo})
                             .toLongLong();
    // Argument 1: the payable recomputed too (the tick of the re-pricing page).
    reception::tariffbulk::RepriceRange r{kMonthFrom, kMonthTo, 0, 0, s.range(0) != 0};
    reception::tariffbulk::RepriceOutcome o;
    // Each run follows a tariff change, so every line of the month takes new amounts (a run
    // over an unchanged tariff writes nothing and would measure only the read).
    int step = 0;
    for (auto _ : s) {
        s.PauseTiming();
        db.execute("UPDATE darmanha SET r_azad = r_azad + ?, r_bimar = r_bimar + ?", {(step % 2) ? -10 : 10, (step % 2) ? -10 : 10});
        ++step;
        s.ResumeTiming();
        o = reception::tariffbulk::repriceVisits(db, st, r);
    }
    if (step % 2) db.execute("UPDATE darmanha SET r_azad = r_azad - 10, r_bimar = r_bimar - 10");
    if (!o.ran) {
        s.SkipWithError(o.refusal.toStdString().c_str());
        return;
    }
    s.counters["lines"] = double(lines);
    s.counters["priced"] = o.priced;
    std::fprintf(stderr, "re-pricing %lld lines of a month: %d priced, %d payables\n", lines, o.priced, o.payables);
}

// The sheet as a year's tariff arrives: a heading, then name, nine amounts and K units.
QString writeWorkbook(const QString& path) {
    lxw_workbook* wb = workbook_new(path.toUtf8().constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Tarefeh");
    const char* heading[] = {"name_darman", "r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif",
                             "r_pezeshk", "r_yaraneh", "r_mokammel", "r_bed", "zarib_k"};
    for (int c = 0; c < 11; ++c) worksheet_write_string(ws, 0, lxw_col_t(c), heading[c], nullptr);
    for (int r = 1; r <= kImportRows; ++r) {
        worksheet_write_string(ws, lxw_row_t(r), 0, QStringLiteral("خدمت وارداتی %1").arg(r).toUtf8().constData(),
                               nullptr);
        const double price = 10000.0 * (r % 97 + 1);
        const double amounts[] = {price, price * 0.3, price * 0.7, 0, 0, price, 0, 0, price * 0.3};
        for (int c = 0; c < 9; ++c) worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c + 1), amounts[c], nullptr);
        worksheet_write_number(ws, lxw_row_t(r), 10, 1.5 + r % 7, nullptr);
    }
    return workbook_close(wb) == LXW_NO_ERROR ? path : QString();
}

void BM_ImportTariffWorkbook(benchmark::State& s) {
    Database& db = bench::receptionData();
    AppState& st = bench::state();
    st.rights.insert("ab_tarif_darman", 1);
    QTemporaryDir dir;
    const QString path = writeWorkbook(dir.filePath("tarefeh.xlsx"));
    if (path.isEmpty()) {
        s.SkipWithError("workbook not written");
        return;
    }
    reception::tariffimport::ImportResult result;
    for (auto _ : s) {
        s.PauseTiming();
        db.exec("DELETE FROM darmanha WHERE code_bimeh=?", {kImportInsurer});
        s.ResumeTiming();
        QElapsedTimer t;
        t.start();
        const auto r = reception::tariffimport::importWorkbook(db, st, {kImportInsurer, 1, 1}, path, "Tarefeh");
        std::fprintf(stderr, "  sheet read, checked and written in %lld ms\n", t.elapsed());
        if (!r.result) {
            s.SkipWithError(r.error.isEmpty() ? "refused" : r.error.toStdString().c_str());
            return;
        }
        result = *r.result;
    }
    db.exec("DELETE FROM darmanha WHERE code_bimeh=?", {kImportInsurer});
    s.counters["added"] = result.added;
    std::fprintf(stderr, "workbook import: %d requested, %d added, %d repeated\n", result.requested, result.added,
                 result.repeated);
}

// The bulk change's own insurer: 5,000 rows with K units, put back after each run.
constexpr qint64 kBulkInsurer = 976;
constexpr int kBulkRows = 5000;

void putBulkRows(Database& db) {
    Transaction tx(db);
    db.exec("DELETE FROM darmanha WHERE code_bimeh=?", {kBulkInsurer});
    const QStringList columns = reception::catalogue::ServiceRow::columnNames();
    const QString insert = "INSERT INTO darmanha (" + columns.join(", ") + ") VALUES (" +
                           QString("?,").repeated(columns.size()).chopped(1) + ")";
    for (int i = 0; i < kBulkRows; ++i) {
        reception::catalogue::ServiceRow r;
        r.code_darman = 900000 + i;
        r.code_bimeh = kBulkInsurer;
        r.code_ertebat = r.barcode = QString::number(r.code_darman);
        r.r_azad = Money::whole(1000 + i);
        r.zarib_k = 1.5;
        db.exec(insert, r.values());
    }
    tx.commit();
}

void BM_BulkChangeFiveThousandRows(benchmark::State& s) {
    Database& db = bench::receptionData();
    AppState& st = bench::state();
    const bool wasAdmin = st.Program_admin;
    st.Program_admin = true;
    putBulkRows(db);
    reception::catalogue::CatalogueFilter listed;
    listed.code_bimeh = kBulkInsurer;
    reception::tariffbulk::Params x;
    x.k = 1000;
    int changed = 0;
    bench::measure(s, db, "bulk change of a 5,000-row catalogue", [&](size_t) {
        changed = reception::tariffbulk::updateWithK(db, st, listed, x).rows;
    }, [&] { putBulkRows(db); });
    db.exec("DELETE FROM darmanha WHERE code_bimeh=?", {kBulkInsurer});
    st.Program_admin = wasAdmin;
    if (changed != kBulkRows) s.SkipWithError("not every listed row changed");
    s.counters["rows"] = changed;
}

}  // namespace

BENCHMARK(BM_BulkChangeFiveThousandRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RepriceBusyMonth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportTariffWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
#endif
