#pragma once
#include "core/db/Database.h"

namespace clinic::reception::insurerrules {
// The family and personal ceilings of an insurer (flags with their amounts), the payment
// kind the payment dialog proposes.
void insurerRuleColumns(Database& db);
}  // namespace clinic::reception::insurerrules
