#pragma once
// Work tables of line entry and quick entry. Each belongs to the user at the workstation
// (code_user, computer_name): a copy, a pick list made on one desk never replaces or empties
// another desk's.
#include "core/db/Database.h"

namespace clinic::warehouse {

// Anbar_Itm_Copy_Past (copied lines), kala_button (the quick-entry buttons' goods, one row)
// and kala_entekhab_sari (the quick-entry pick list).
void lineEntryTables(Database& db);

}  // namespace clinic::warehouse
