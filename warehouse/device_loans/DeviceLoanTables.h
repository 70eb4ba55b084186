#pragma once
#include "core/db/Database.h"

namespace clinic::warehouse::tables {
// The lent devices (dastgah) with their service interval, and the loans (foto_terapi).
void deviceLoanTables(Database& db);
}
