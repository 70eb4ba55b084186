#include "warehouse/auto_issue/AutoIssueSchema.h"
#include "core/db/Schema.h"
#include "warehouse/auto_issue/PendingConsumption.h"

namespace clinic::warehouse::autoissue {

void consumptionIssueSchema(Database& db) {
    // Same key and column types as reception's own step, which then adds the rest: the
    // warehouse's steps run first on a new database.
    schema::ensureTable(db, "morajeat", {
        "code_morajeh INTEGER NOT NULL", "tarikh VARCHAR(10)", "code_daro INTEGER", "barcode VARCHAR(50)",
        "tedad_darman INTEGER", "ID_Anbar_Hdr INTEGER",
    }, {"PRIMARY KEY (code_morajeh)"});
    // Only the pending consumption rows are in it, so the check at the goods register's
    // opening and the issue of a day read a few rows among millions of visit rows. The
    // condition is the pending rule's own text: the engines use a partial index only for a
    // query that carries it.
    db.exec("CREATE INDEX IF NOT EXISTS ix_morajeat_pending_masraf ON morajeat (tarikh, barcode) WHERE " +
            pendingIndexCondition());
    // Deleting a document makes its rows pending again.
    schema::ensureIndex(db, "ix_morajeat_anbar_hdr", "morajeat", "ID_Anbar_Hdr");
    // The issue finds goods by bar code.
    schema::ensureIndex(db, "ix_kala_barcode", "kala", "barcode");
}

}  // namespace clinic::warehouse::autoissue
