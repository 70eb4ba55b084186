#pragma once
#include "core/db/Database.h"

namespace clinic::warehouse::autoissue {
// The visit rows the issue reads (morajeat, created here as reception creates it when the
// warehouse comes first), the indexes that find pending consumption and the rows of a
// document, the bar-code index of the goods, and the switch that offers the issue.
void consumptionIssueSchema(Database& db);
}  // namespace clinic::warehouse::autoissue
