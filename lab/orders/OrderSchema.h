#pragma once
#include "core/db/Database.h"

namespace clinic::laborders {

// The order header's hand-typed marks, the unique turn counter and the searches' indexes.
void orderColumns(Database& db);

}  // namespace clinic::laborders
