#include "lab/LabTables.h"
#include "core/db/Schema.h"

namespace clinic::lab::tables {

void resultRows(Database& db) {
    schema::ensureTable(db, "natije_azmayeshat", {
        "id {ID}", "code_noskheh INTEGER NOT NULL", "shomare_nobat VARCHAR(10)", "code_darman INTEGER",
        "code_ertebat VARCHAR(10)", "parent_radif INTEGER", "child_radif INTEGER", "priority INTEGER DEFAULT 0",
        "code_bimeh INTEGER", "code_bakhsh INTEGER", "code_tabagheh INTEGER", "code_bimar INTEGER",
        "tarikh VARCHAR(10)", "Natije_Azmayesh VARCHAR(255)", "Natije_Normal VARCHAR(255)",
        "Low DOUBLE PRECISION", "High DOUBLE PRECISION", "N_Min DOUBLE PRECISION", "N_Max DOUBLE PRECISION",
        "code_unit INTEGER", "Alert VARCHAR(10)", "code_user_insert INTEGER", "insert_time {STAMP}",
        "code_user_edit INTEGER", "edit_time {STAMP}",
    });
    // An order's results by test; a day's worklist by date.
    schema::ensureIndex(db, "ix_natije_noskheh", "natije_azmayeshat", "code_noskheh, parent_radif, child_radif");
    schema::ensureIndex(db, "ix_natije_tarikh", "natije_azmayeshat", "tarikh, code_noskheh");
}

}  // namespace clinic::lab::tables
