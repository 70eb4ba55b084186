#pragma once
#include "core/db/Database.h"

namespace clinic::reception::visit {
// The columns of neighbouring tables that the admission desk reads or writes (doctors,
// insurers, appointment slots, the basket, the settings rows).
// Additive only: the owning subsystems keep their own columns.
void admissionNeighbourColumns(Database& db);
// The settings columns that the admission desk reads.
void admissionSettings(Database& db);
}  // namespace clinic::reception::visit
