#pragma once
// The chart's three tables: the rows of a chart (`tarhe_dandan`), its note and flags
// (`tarhe_dandan_sharh`) and the treatment kinds (`tarhe_dandan_itm`, seeded).
#include "core/db/Database.h"

namespace clinic::dental::chart {

void chartTables(Database& db);

}  // namespace clinic::dental::chart
