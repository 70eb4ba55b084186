#include "warehouse/auto_issue/AutoIssueSchema.h"
#include "core/db/Schema.h"

namespace clinic::warehouse::autoissue {

void consumptionIssueSchema(Database& db) {
    // The visit lines' pending-consumption index is the shared records' (their table's own step).
    // The issue finds goods by bar code.
    schema::ensureIndex(db, "ix_kala_barcode", "kala", "barcode");
}

}  // namespace clinic::warehouse::autoissue
