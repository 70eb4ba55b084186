#pragma once
#include "core/db/Database.h"

namespace clinic::attendance {

// The movement columns of In_Out_Person, the kinds table with its four rows and the
// per-window kind filter column of the settings row.
void movementColumns(Database& db);

}  // namespace clinic::attendance
