/*
 * Requests the index that lets one kind's documents be read in date, id order.
 */
#include "warehouse/doc_search/DocumentListIndex.h"
#include "core/db/Schema.h"

namespace clinic::warehouseschema {

void documentListIndex(Database& db) {
    schema::ensureIndex(db, "ix_anbar_hdr_kind_date", "Anbar_Hdr", "Code_Noa_Anbar, Tarikh, ID_Anbar_Hdr");
}

}  // namespace clinic::warehouseschema
