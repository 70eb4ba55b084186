#pragma once
// The settings the credits read that no other desk creates.

#include "core/db/Database.h"

namespace clinic::reception::credits {
void creditSettings(Database& db);
}  // namespace clinic::reception::credits
