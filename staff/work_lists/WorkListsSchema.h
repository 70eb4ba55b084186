#pragma once
#include "core/db/Database.h"

namespace clinic::staff::worklists {
// The attendance columns the lists read and the repairs write, and the monthly pay rows.
void workListTables(Database& db);
}  // namespace clinic::staff::worklists
