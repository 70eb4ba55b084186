#pragma once
#include "core/db/Database.h"

namespace clinic::staff::attendance {

// The movement columns of In_Out_Person with its indexes, and the kinds table with its
// four rows.
void movementColumns(Database& db);

}  // namespace clinic::staff::attendance
