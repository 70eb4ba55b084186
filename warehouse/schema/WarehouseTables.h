#pragma once
#include "core/db/Database.h"

namespace clinic::warehouse::tables {
// Anbar_Hdr and anbar_itm: one header per document, its lines the stock card.
void documentTables(Database& db);
// kala (the goods register) and Anbar_Itm_Set_Masraf_Darman (goods consumed per service).
void goodsTables(Database& db);
}  // namespace clinic::warehouse::tables
