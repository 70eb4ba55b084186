/*
 * Makes sure the bimeh_bimar table and its index exist in the given database, through the schema
 * helpers.
 */
#include "reception/procedures/ProcedureTables.h"
#include "core/db/Schema.h"

namespace clinic::reception::deskprocedures {

void procedureTables(Database& db) {
    schema::ensureTable(db, "bimeh_bimar", {
        "code_bb {ID}",
        "code_bimeh INTEGER DEFAULT 0 NOT NULL",
        "code_bimar INTEGER DEFAULT 0 NOT NULL",
        "tarikh_shoro VARCHAR(10) DEFAULT '' NOT NULL",
        "tarikh_payan VARCHAR(10) DEFAULT '' NOT NULL",
        "saghf_bimeh {MONEY} DEFAULT 0 NOT NULL",
        "saghf_khanevadeh {FLAG} DEFAULT 0 NOT NULL",
    });
    // Patient comes first, so a lookup by code_bimar alone can use the index as well.
    schema::ensureIndex(db, "ix_bimeh_bimar_patient", "bimeh_bimar", "code_bimar, code_bimeh, tarikh_shoro");
}

}  // namespace clinic::reception::deskprocedures
