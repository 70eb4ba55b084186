/*
 * Asks for an index matching a filter on kind, then order by date and id.
 */
#include "warehouse/doc_search/DocumentDateIndex.h"
#include "core/db/Schema.h"

namespace clinic::warehouse::tables {

void documentDateIndex(Database& db) {
    schema::ensureIndex(db, "ix_anbar_hdr_kind_date", "Anbar_Hdr", "Code_Noa_Anbar, Tarikh, ID_Anbar_Hdr");
}

}  // namespace clinic::warehouse::tables
