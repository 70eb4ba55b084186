#include "messaging/caller_id/CallerSchema.h"
#include "core/db/Schema.h"

namespace clinic::messaging::callerid {

void createCallTable(Database& db) {
    schema::ensureTable(db, "callerID", {
        "id {ID}",
        "code_Line INTEGER DEFAULT 0",
        "number VARCHAR(50)",
        "code_bimar INTEGER DEFAULT 0",
        "tarikh VARCHAR(10)",
        "Saat VARCHAR(5)",
        "insert_time {STAMP}",
        // Where a copied call came from: the workstation whose feed file held it and the
        // row's id there. A feed row is copied once, however often its copy is retried.
        "feed_station VARCHAR(100)",
        "feed_id BIGINT",
    });
    schema::ensureIndex(db, "ux_callerid_feed", "callerID", "feed_station, feed_id", true);
    schema::ensureIndex(db, "ix_callerid_tarikh", "callerID", "tarikh, id");
    schema::ensureIndex(db, "ix_callerid_bimar", "callerID", "code_bimar, id");
}

}  // namespace clinic::messaging::callerid
