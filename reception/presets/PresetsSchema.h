#pragma once
// Tables of the quick-admission presets: the visit service of a doctor row number per
// insurer, and the 21 shortcut-key preset lines of the admission desk.
#include "core/db/Database.h"

namespace clinic::reception::presets {

void visitServiceTable(Database& db);
// Creates the table and the rows of the 21 keys it lacks; rows already there stay as they are.
void shortcutKeyTable(Database& db);

}  // namespace clinic::reception::presets
