#pragma once
#include "core/db/Database.h"

namespace clinic::lab::orders {

// The order header's hand-typed marks, the unique turn counter and the searches' indexes.
void orderColumns(Database& db);

}  // namespace clinic::lab::orders
