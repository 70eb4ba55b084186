#include "warehouse/stock_card/StockCardTables.h"
#include "core/db/Schema.h"

namespace clinic::warehouse {

void stockCardIndexes(Database& db) {
    // The card's own order, so its first page is read from the index without sorting the
    // item's other lines; on PostgreSQL the index puts empty dates first, as the card's
    // query orders them (SQLite does so by itself).
    schema::ensureIndex(db, "ix_anbar_itm_card", "anbar_itm",
                        db.engine() == Engine::Postgres ? "Code_Kala, Tarikh NULLS FIRST, ID_Anbar_Itm"
                                                        : "Code_Kala, Tarikh, ID_Anbar_Itm");
}

}  // namespace clinic::warehouse
