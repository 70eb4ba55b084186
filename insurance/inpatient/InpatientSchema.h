#pragma once
// The tables of inpatient episodes: the episodes, the standard services of each inpatient
// type, the unit amounts kept beside each service line, the episode link of visit lines and
// the chosen inpatient type of the settings row.
#include "core/db/Database.h"

namespace clinic::insurance::inpatient {

void inpatientTables(Database& db);

}  // namespace clinic::insurance::inpatient
