#pragma once
#include "core/db/Database.h"
namespace clinic::reception::deskprocedures {
// The insurer's ceiling periods that the remaining-ceiling operation reads (bimeh_bimar),
// created here when the insurance side has not made them yet.
void procedureTables(Database& db);
}
