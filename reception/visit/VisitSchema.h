#pragma once
#include "core/db/Database.h"

namespace clinic::reception::visit {
// The columns of neighbouring tables that the admission desk reads or writes (patients,
// prescription sheets), the ambulance drivers, and the appointment slots (vaght_dehi,
// reception's own) with the few columns its turns need. The lookups and settings rows it
// reads are the core's; the visit lines, the patients and the sheets are the shared records'.
void admissionNeighbourColumns(Database& db);
// The appointment book's columns of a slot and the slots' indexes.
void slotColumns(Database& db);
// The admission desk's switches that start on (the settings columns are the core's).
void admissionSettings(Database& db);
}  // namespace clinic::reception::visit
