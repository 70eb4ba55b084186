#pragma once
// Tables of the service catalogue: the tariff rows (darmanha) with their side tables, the
// per-user basket of the service picker, and the lookup columns the catalogue reads.
#include "core/db/Database.h"

namespace clinic::reception::catalogue {
void catalogueTables(Database& db);   // darmanha, side tables, indexes
void pickerTables(Database& db);      // darmanha_select, the basket of several services
}  // namespace clinic::reception::catalogue
