#pragma once
#include "core/db/Database.h"

namespace clinic::reception::shortcuts {
// The switch that gives walk-in patients a patient row.
void walkInSettings(Database& db);
}
