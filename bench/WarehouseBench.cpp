// The warehouse on ten years of a busy centre (see WarehouseData.h): what a storekeeper waits
// for. One goods item's stock in a store (the busiest item, 100,000 lines, and an ordinary
// one), opening a document with the stock of each of its goods, and recomputing every goods
// item's stock snapshot in a store. Writes are rolled back, so the data stays as filled.
#ifdef CLINIC_HAS_warehouse
#include "bench/BareReplay.h"
#include "bench/BenchSupport.h"
#include "bench/HandSql.h"
#include "bench/WarehouseData.h"
#include "warehouse/documents/DocumentLines.h"
#include "warehouse/documents/Stock.h"
#include "warehouse/goods/GoodsStatistics.h"
#include "warehouse/stock_card/StockCard.h"
#include "core/money/Money.h"

#include <benchmark/benchmark.h>

using namespace clinic;

namespace {

void BM_WarehouseStockOfOneGoods(benchmark::State& s) {
    Database& db = bench::warehouseData();
    bench::measure(s, db, "one goods' stock in a store", [&](size_t i) {
        const qint64 goods = i % 2 == 0 ? bench::kWarehouseHeavyGoods : 2 + qint64(i * 7717) % (bench::kWarehouseGoods - 1);
        benchmark::DoNotOptimize(warehouse::stockOf(db, goods, 1 + qint64(i) % bench::kWarehouseStores));
    });
}

void BM_WarehouseOpenDocument(benchmark::State& s) {
    Database& db = bench::warehouseData();
    bench::measure(s, db, "opening a document with its goods' stock", [&](size_t i) {
        const qint64 id = 1 + qint64(i * 7919) % bench::kWarehouseDocuments;
        const warehouse::DocumentLines d = warehouse::readDocumentLines(db, id, 1 + id % bench::kWarehouseStores);
        s.counters["lines"] = double(d.lines.size());
    });
}

void BM_WarehouseRecomputeAllStock(benchmark::State& s) {
    Database& db = bench::warehouseData();
    db.begin();
    bench::measure(s, db, "recomputing every goods' stock in a store", [&](size_t) {
        s.counters["goods"] = double(warehouse::recomputeStock(db, warehouse::GoodsList::all(), 1));
    });
    db.rollback();
}

// The busiest goods item's card: the first screen as the window shows it, and every line
// with its running balance as the print and the export read it.
// By hand: every line of the goods' card in date order, with its document's columns, and the
// running balance carried along the rows read.
void stockCardByHand(bench::HandSql& hand, qint64 goods) {
    static const QString sql[] = {
        // SQLite puts empty dates first by itself; PostgreSQL is told to.
        "SELECT ID_Anbar_Itm, ID_Anbar_Hdr, Num_Anbar_Hdr, Tarikh, Code_Noa_Anbar, Code_Anbar, Code_Tafzil, radif, Code_Kala,"
        " Code_Unit, qin, qout, Fi, Jam, mandeh, kardex, sh_bar, Sharh, Exp_Tarikh, code_goroh_kala, code_tabagheh_kala,"
        " code_noa_kala, code_pa, code_pb, sh_h, code_sabt, Code_User_Insert, Insert_Time, Code_User_Edit, Edit_Time"
        " FROM anbar_itm WHERE Code_Kala = ? ORDER BY Tarikh, ID_Anbar_Itm",
        "SELECT ID_Anbar_Itm, ID_Anbar_Hdr, Num_Anbar_Hdr, Tarikh, Code_Noa_Anbar, Code_Anbar, Code_Tafzil, radif, Code_Kala,"
        " Code_Unit, qin, qout, Fi, Jam, mandeh, kardex, sh_bar, Sharh, Exp_Tarikh, code_goroh_kala, code_tabagheh_kala,"
        " code_noa_kala, code_pa, code_pb, sh_h, code_sabt, Code_User_Insert, Insert_Time, Code_User_Edit, Edit_Time"
        " FROM anbar_itm WHERE Code_Kala = ? ORDER BY Tarikh NULLS FIRST, ID_Anbar_Itm"};
    auto rows = hand.rows(sql[bench::database().engine() == Engine::Postgres ? 1 : 0], {goods});
    // The card's balance: from 0 at the first line, kardex lines only.
    Money carried;
    for (QVariantList& r : rows) {
        if (r[15].toInt() != 0) carried += Money::fromVariant(r[10]) - Money::fromVariant(r[11]);
        r[14] = carried.toVariant();
    }
    benchmark::DoNotOptimize(rows.size());
}

void BM_WarehouseStockCard(benchmark::State& s) {
    Database& db = bench::warehouseData();
    warehouse::StockCard card(db, bench::state());
    const bool whole = s.range(0) == 1;
    bench::HandSql hand(db);
    const std::function<void(size_t)> byHand = [&](size_t) { stockCardByHand(hand, bench::kWarehouseHeavyGoods); };
    bench::measure(s, db, whole ? "stock card of 100,000 lines, every line" : "stock card of 100,000 lines, first screen",
                   [&](size_t) {
                       auto pages = card.cardPages(bench::kWarehouseHeavyGoods, {});
                       s.counters["lines"] = double(whole ? pages->rest().size() : pages->next(500).size());
                   }, {}, whole ? byHand : std::function<void(size_t)>());
}

// The "balance of every item" command: the running balance of all 5,000,000 lines rewritten.
void BM_WarehouseAllBalances(benchmark::State& s) {
    Database& db = bench::warehouseData();
    warehouse::StockCard card(db, bench::state());
    db.begin();
    bench::measure(s, db, "rewriting the balance of every line", [&](size_t) {
        s.counters["lines"] = double(card.updateAllBalances());
    });
    db.rollback();
}

}  // namespace

BENCHMARK(BM_WarehouseStockCard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WarehouseAllBalances)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WarehouseStockOfOneGoods)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_WarehouseOpenDocument)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_WarehouseRecomputeAllStock)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif
