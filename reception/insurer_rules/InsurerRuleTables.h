#pragma once
#include "core/db/Database.h"

namespace clinic::insurer_rules {
// The family and personal ceilings of an insurer (flags with their amounts), the payment
// kind the payment dialog proposes.
void insurerRuleColumns(Database& db);
}  // namespace clinic::insurer_rules
