#pragma once
#include "core/db/Database.h"

namespace clinic::insurance::registry {
// `noskhehha_filter`: the registry's last search, one row per user.
void filterTable(Database& db);
}  // namespace clinic::insurance::registry
