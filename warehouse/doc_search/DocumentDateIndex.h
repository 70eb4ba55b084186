#pragma once
#include "core/db/Database.h"

namespace clinic::warehouse::tables {
// The document list reads one kind's documents by date.
void documentDateIndex(Database& db);
}
