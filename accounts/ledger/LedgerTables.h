#pragma once
#include "core/db/Database.h"

namespace clinic::accounts::ledger {

// The parties' ledger `hesab`: one row per debit or credit booked against a party's
// detail code, with the indexes a party's statement (code, date) and the warehouse
// posting lock (code_fac) read by.
void ledgerTable(Database& db);

// One ledger row per warehouse document (code_fac > 0): two workstations posting one
// document at once cannot both write. Rows doubled before the guard existed stay as they
// are; the guard then covers the rows written after them.
void documentPostingGuard(Database& db);
// Rows posted from warehouse documents are automatic rows (sabte_auto 1), as the posting
// writes them now.
void warehouseRowsAutomatic(Database& db);
// The covering indexes of party statements (replacing the one on detail code and date)
// and of the ledger report's period lists.
void readingIndexes(Database& db);

}  // namespace clinic::accounts::ledger
