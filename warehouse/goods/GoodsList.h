#pragma once
// Which goods the register lists, and the list itself. A list is described, not spelled in
// SQL: the same description gives the rows on screen, the total stock under them, and the
// rows that the stock and price commands rewrite, always with bound values.
#include "core/db/Conditions.h"
#include "core/db/Database.h"
#include "core/money/Money.h"

namespace clinic {
struct AppState;
}

namespace clinic::warehouse {

using Quantity = Money;

// The search boxes as typed; empty boxes add nothing.
struct GoodsSearch {
    QString name;
    QString shomarehFani;
    QString code;              // whole number; letters are refused
    bool stockNotZero = false; // "stock not 0": the listed stock (see GoodsList::store) <> 0
    qint64 group = 0;          // 0 = any
    qint64 klass = 0;          // 0 = any
};

struct GoodsList {
    enum class Kind { All, Search, Barcode, Reorder, One };
    Kind kind = Kind::All;
    GoodsSearch search;        // Search
    QString barcode;           // Barcode
    qint64 code = 0;           // One
    // The store whose stock the list shows, filters on ("stock not 0", the reorder list) and
    // totals: read from that store's lines when the list is read, so it is current after any
    // document or run that moved it and never another store's figure. 0: no store chosen, the
    // stored snapshot kala.mojodi stands in.
    qint64 store = 0;

    static GoodsList all() { return {}; }
    static GoodsList of(const GoodsSearch& s) { GoodsList l; l.kind = Kind::Search; l.search = s; return l; }
    static GoodsList withBarcode(const QString& b) { GoodsList l; l.kind = Kind::Barcode; l.barcode = b; return l; }
    static GoodsList reorder() { GoodsList l; l.kind = Kind::Reorder; return l; }
    static GoodsList one(qint64 code) { GoodsList l; l.kind = Kind::One; l.code = code; return l; }
};

// The conditions on the goods table under the alias `k`, with their values. Throws
// InputError when the code box holds anything but a whole number.
Conditions goodsClause(const GoodsList& list);
// How many goods reached their reorder level (the list of Kind::Reorder), for the alarm after
// login. Traced.
int goodsAtReorderLevel(Database& db, const AppState& state);
// The list's order: by name for a search, by code otherwise.
QString goodsOrder(const GoodsList& list);

// The rows with the names of group, class, unit and kind, and `tick` (1 when the user at
// this workstation ticked the goods); `mojodi` is the stock in the list's store.
Rows listGoods(Database& db, const AppState& state, const GoodsList& list);
// Sum of the stock of the list in its store (the top panel's t_mojodi).
Quantity totalStock(Database& db, const GoodsList& list);
// A mark of the store's stock as its lines stand: it changes whenever a line that counts in
// stock is added, removed or changed in quantity, so a window showing the store's stock
// knows when to read it again.
QString stockMark(Database& db, qint64 store);

// Whether the goods item has any warehouse line, in any store (tedad_record_kala).
bool hasLines(Database& db, qint64 codeKala);

}  // namespace clinic::warehouse
