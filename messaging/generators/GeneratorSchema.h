#pragma once
#include "core/db/Database.h"

namespace clinic::messaging::gen::schema {
// The birthday selection's index on the month and day of the birth date.
void birthdayIndex(Database& db);
// What the generators' guards read: a heading's rows of one date.
void guardIndex(Database& db);
}  // namespace clinic::messaging::gen::schema
