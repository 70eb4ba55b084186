#pragma once
#include "core/db/Database.h"

namespace clinic::insurance::ceilings {
// The insurer's payments against a ceiling period (bimeh_bimar_pardakhti), the claimed flag
// of a visit line the ceilings read, and the indexes of the remaining-ceiling question that
// admission asks at every save. The periods themselves (bimeh_bimar) are made by reception.
void ceilingTables(Database& db);
}  // namespace clinic::insurance::ceilings
