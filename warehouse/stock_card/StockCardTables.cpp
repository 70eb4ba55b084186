#include "warehouse/stock_card/StockCardTables.h"
#include "core/db/Schema.h"

namespace clinic::warehouse {

void stockCardIndexes(Database& db) {
    schema::ensureIndex(db, "ix_anbar_itm_card", "anbar_itm", "Code_Kala, Code_Anbar, Tarikh, ID_Anbar_Itm");
}

}  // namespace clinic::warehouse
