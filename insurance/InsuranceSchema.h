#pragma once
#include "core/db/Database.h"

namespace clinic::insurance::tables {
// The sheet columns the claim files write (reception creates the sheet table with the few
// it needs itself), the line columns they read, and `setting.path_disket`: the folder that
// receives the second copy of every claim file.
void claimColumns(Database& db);
// Every other column of the sheet table that sheets, the registry and the laboratory's order
// headers write, and the indexes of their searches.
void sheetColumns(Database& db);
// The row_version of every table whose rows two workstations edit or delete at once.
void rowVersions(Database& db);
}
