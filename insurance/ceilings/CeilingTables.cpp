#include "insurance/ceilings/CeilingTables.h"
#include "core/db/Schema.h"

namespace clinic::insurance::ceilings {

void ceilingTables(Database& db) {
    schema::ensureTable(db, "bimeh_bimar_pardakhti", {
        "id {ID}",
        "code_bb INTEGER DEFAULT 0 NOT NULL",
        "pardakhti_bimeh {MONEY} DEFAULT 0 NOT NULL",
        "pardakhti_tarikh VARCHAR(10) DEFAULT '' NOT NULL",
    });
    schema::ensureIndex(db, "ix_bimeh_bimar_pardakhti_bb", "bimeh_bimar_pardakhti", "code_bb, pardakhti_tarikh");
    // The visit lines' index of a member's insurer share in a period is the shared records'.
}

}  // namespace clinic::insurance::ceilings
