#pragma once
#include "core/db/Database.h"

namespace clinic::patients::tables {
// The sexes a patient row points at (code_gens): 1 man, 2 woman, as the courtesy titles
// of printed names and exports read them.
void sexTable(Database& db);
}  // namespace clinic::patients::tables

namespace clinic::patients {
// Fills the folded search keys of rows written without them (imports, older rows).
// Returns the number of rows updated.
int refreshSearchKeys(Database& db);
// Recomputes the folded search keys of every patient row (a maintenance job); returns the
// number of rows written.
int rebuildSearchKeys(Database& db);
// True when this database answers substring searches from a trigram index.
bool hasTrigramSearch(Database& db);
}  // namespace clinic::patients
