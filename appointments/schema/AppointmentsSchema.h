#pragma once
#include "core/db/Database.h"

namespace clinic::appointments::tables {
// A free slot of vaght_dehi is one without a patient (NULL), never patient 0.
void slotTable(Database& db);
// vaght_dehi_cancel, vaght_dehi_cancel_ellat (seeded), vaght_dehi_limit, vaght_dehi_alarm, unitha.
void sideTables(Database& db);
}  // namespace clinic::appointments::tables
