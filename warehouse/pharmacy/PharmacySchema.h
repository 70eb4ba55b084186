#pragma once
// The pharmacy's step over the sheets the shared records own: the sheets written before the
// pharmacy's sheets counted as a whole are marked so.
#include "core/db/Database.h"

namespace clinic::warehouse::pharmacy::tables {

// The pharmacy's sheets count in their patients' balance as the sheet (payable less paid),
// not as their lines: the sheets written before are marked so.
void sheetsCountWhole(Database& db);

// The sheets written before take the subsidy and the supplementary shares off their payable, as
// their lines' payables do; what was paid for them stays as it was.
void sheetsToOnePayable(Database& db);

}  // namespace clinic::warehouse::pharmacy::tables
