#pragma once
// Tables of the goods register: the group, class, unit and kind lookups, the stores it
// reads, the row versions that guard edits of a goods row, and the goods ticks of each
// user at each workstation.
#include "core/db/Database.h"

namespace clinic::warehouse {

void goodsLookupTables(Database& db);
void goodsTicksAndVersions(Database& db);

}  // namespace clinic::warehouse
