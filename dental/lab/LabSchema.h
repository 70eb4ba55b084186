#pragma once
// Tables of the dental laboratory: the laboratories' price lists and the orders sent to them.
#include "core/db/Database.h"

namespace clinic::dental::lab {

// The tariffs, the orders (with every column the order windows show), the shades, and the
// indexes the register's filters, the posting and the visit link use.
void labTables(Database& db);

}  // namespace clinic::dental::lab
