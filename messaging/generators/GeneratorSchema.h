#pragma once
#include "core/db/Database.h"

namespace clinic::messaging::gen::schema {
// What the generators' guards read: a heading's rows of one date.
void guardIndex(Database& db);
}  // namespace clinic::messaging::gen::schema
