#pragma once
#include "core/db/Database.h"

namespace clinic::insurance::tables {
// The assistants' speciality the claim files write, and `setting.path_disket`: the folder
// that receives the second copy of every claim file. (The sheet and line columns are the
// shared records'.)
void claimColumns(Database& db);
// The row_version of every table whose rows two workstations edit or delete at once.
void rowVersions(Database& db);
}
