#pragma once
#include "core/db/Database.h"

namespace clinic::insurance::tables {
// The row_version of every table whose rows two workstations edit or delete at once.
void rowVersions(Database& db);
}
