#pragma once
// The register's snapshots of a list of goods: the stock in one store and the unit-price
// statistics of their warehouse lines. Each command is one statement over one grouped
// query of the lines, whatever the length of the list, in one transaction.
#include "warehouse/goods/GoodsList.h"

namespace clinic::warehouse {

// mojodi := the stock in the store (its lines' qin minus qout, only lines that count in
// stock, kardex <> 0; no lines give 0), for every goods of the list (Mohasebe_Mojodi_Kala).
// Returns the number of goods rewritten.
int recomputeStock(Database& db, const GoodsList& list, qint64 codeAnbar);

// The five price statistics, over the lines of every store and kind.
enum class PriceStatistic { First, Last, Average, Lowest, Highest };
// The goods column that holds the statistic (first_fi ... max_fi).
QString priceColumn(PriceStatistic s);
// Rewrites the statistic for every goods of the list; goods without lines get 0.
int recomputePrice(Database& db, const GoodsList& list, PriceStatistic s);

}  // namespace clinic::warehouse
