#include "patients/checkup/CheckupSchema.h"
#include "core/db/Schema.h"

namespace clinic::patients::checkup {

void createCheckupIndexes(Database& db) {
    // The visit table belongs to reception; a database without it has no desk to serve.
    if (!db.tableExists("morajeat")) return;
    schema::ensureColumns(db, "morajeat",
                          {"not_finished {FLAG} DEFAULT 0", "code_hadese INTEGER", "code_natije_morajeh INTEGER",
                           "sharh_darman VARCHAR(250)", "tozihat VARCHAR(4000)"});
    // The day's visits of one kind, and each listed patient's latest insert time.
    schema::ensureIndex(db, "ix_morajeat_day_kind", "morajeat", "tarikh, code_noa_khedmat, code_bimar");
    schema::ensureIndex(db, "ix_morajeat_bimar_insert", "morajeat", "code_bimar, insert_time");
}

}  // namespace clinic::patients::checkup
