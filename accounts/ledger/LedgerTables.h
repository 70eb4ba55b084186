#pragma once
#include "core/db/Database.h"

namespace clinic::ledger {

// The parties' ledger `hesab`: one row per debit or credit booked against a party's
// detail code, with the indexes a party's statement (code, date) and the warehouse
// posting lock (code_fac) read by.
void ledgerTable(Database& db);

}  // namespace clinic::ledger
