#pragma once
#include "core/db/Database.h"

namespace clinic::warehouseschema {
// The document list reads one kind's documents by date.
void documentDateIndex(Database& db);
}
