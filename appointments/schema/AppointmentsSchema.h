#pragma once
#include "core/db/Database.h"

namespace clinic::appointments::tables {
// vaght_dehi with every column of a slot; a free slot is one without a patient (NULL).
void slotTable(Database& db);
// vaght_dehi_cancel, vaght_dehi_cancel_ellat (seeded), vaght_dehi_limit, vaght_dehi_alarm, unitha.
void sideTables(Database& db);
// The switches and choices of setting / settingc the book and the generation read.
void settingsColumns(Database& db);
}  // namespace clinic::appointments::tables
