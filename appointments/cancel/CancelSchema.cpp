/*
 * Ensures settingc with its two cancellation columns first and its single row second, since the
 * row needs the table to exist.
 */
#include "appointments/cancel/CancelSchema.h"
#include "core/db/Schema.h"

namespace clinic::appointments::tables {

void cancelSettings(Database& db) {
    schema::ensureTable(db, "settingc", {
        "limit_cancel_vaght_dehi_pezeshk VARCHAR(10) DEFAULT ''",
        "sabte_cancel_vaght_dehi {FLAG} DEFAULT 0 NOT NULL",
    });
    schema::ensureSingleRow(db, "settingc");
}

}  // namespace clinic::appointments::tables
