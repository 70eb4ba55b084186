#pragma once
#include "core/db/Database.h"

namespace clinic::lab::tables {
// The result rows of laboratory orders: one row per result item of every ordered test, made
// blank when the order line is priced and filled at the result desk.
void resultRows(Database& db);
// Marks the orders written before each order counted in its patient's balance as a whole.
void ordersCountWhole(Database& db);
// The orders written before owe their lines' payables (the subsidy and supplementary shares
// taken off) plus their extra less their discount; what was paid for them stays as it was.
void ordersToOnePayable(Database& db);
}
