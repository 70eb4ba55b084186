#include "insurance/registry/RegistrySchema.h"
#include "core/db/Schema.h"

namespace clinic::insurance::registry {

void filterTable(Database& db) {
    // One row per user: two clerks searching at once must not print each other's period.
    schema::ensureTable(db, "noskhehha_filter", {
        "code_user INTEGER NOT NULL", "tarikh_from VARCHAR(10)", "tarikh_to VARCHAR(10)",
        "code_pezeshk INTEGER", "darsad DOUBLE PRECISION DEFAULT 0",
    }, {"PRIMARY KEY (code_user)"});
    // A table from before kept a single row with no user: it belongs to no one now.
    schema::ensureColumns(db, "noskhehha_filter", {"code_user INTEGER"});
    db.execute("DELETE FROM noskhehha_filter WHERE code_user IS NULL");
}

}  // namespace clinic::insurance::registry
