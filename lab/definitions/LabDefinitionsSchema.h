#pragma once
#include "core/db/Database.h"

namespace clinic::lab::definitions {
// Normal_Azmayeshat, Nataije_Azmayesh, Default_Natijeh_Azmayesh, Unit_Azmayeshat and the
// settings columns the definition windows read.
void definitionTables(Database& db);
}  // namespace clinic::lab::definitions
