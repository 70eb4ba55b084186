#pragma once
#include "core/db/Database.h"

namespace clinic::staff::worklists {
// The attendance columns the lists read and the repairs write, and the monthly pay rows.
void workListTables(Database& db);
}  // namespace clinic::staff::worklists

// The older name, still used by the module registration, the bench and the tests.
namespace clinic {
namespace worklists = staff::worklists;
}  // namespace clinic
