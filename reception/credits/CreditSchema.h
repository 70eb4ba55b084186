#pragma once
// The settings the credits read that no other desk creates, and the indexes their set-wise
// statements need.
#include "core/db/Database.h"

namespace clinic::credits {
void creditSettings(Database& db);
void creditIndexes(Database& db);
}  // namespace clinic::credits
