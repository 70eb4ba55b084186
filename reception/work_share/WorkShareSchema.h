#pragma once
#include "core/db/Database.h"

namespace clinic::work_share {

// The per-department percentages of doctors and assistants (their work columns are kept for
// older databases; the lists compute the work in memory).
void departmentPercentTables(Database& db);

}  // namespace clinic::work_share
