#pragma once
#include "core/db/Database.h"

namespace clinic::appointments::tables {
// The settings the book's prints read that no earlier step may have made: the centre's
// picture and heading texts, the receipt's switch and its note.
void printSettings(Database& db);
}  // namespace clinic::appointments::tables
