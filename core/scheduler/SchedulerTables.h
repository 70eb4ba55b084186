#pragma once
#include "core/db/Database.h"

namespace clinic::scheduler {
// timed_claims (one row per job and period, first workstation wins) and sender_lease
// (one row: which workstation runs the text-message cadence).
void schedulerTables(Database& db);
}  // namespace clinic::scheduler
