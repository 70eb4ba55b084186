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
    schema::ensureColumns(db, "morajeat", {"not_bimeh {FLAG}"});
    schema::ensureIndex(db, "ix_bimeh_bimar_pardakhti_bb", "bimeh_bimar_pardakhti", "code_bb, pardakhti_tarikh");
    // A member's insurer share in a period: one index range per member.
    schema::ensureIndex(db, "ix_morajeat_bimar_bimeh", "morajeat", "code_bimar, code_bimeh, tarikh");
}

}  // namespace clinic::insurance::ceilings
