#include "lab/definitions/LabDefinitionsSchema.h"
#include "core/db/Schema.h"

namespace clinic::lab::definitions {

void definitionTables(Database& db) {
    schema::ensureTable(db, "Normal_Azmayeshat", {
        "id {ID}",
        "radif INTEGER",
        "code_gens INTEGER DEFAULT 0 NOT NULL",
        "bardar {FLAG} DEFAULT 0 NOT NULL",
        "Low DOUBLE PRECISION", "High DOUBLE PRECISION",
        "N_Min DOUBLE PRECISION", "N_Max DOUBLE PRECISION",
        "sharh_normal VARCHAR(250)",
        "code_unit INTEGER",
        "natijeh_pishfarz VARCHAR(50)",
        "FromAge INTEGER", "ToAge INTEGER", "FromAgeID INTEGER", "ToAgeID INTEGER",
        "FromNorm DOUBLE PRECISION", "ToNorm DOUBLE PRECISION",
        "LowMsg DOUBLE PRECISION", "HighMsg DOUBLE PRECISION",
        "LowDesc VARCHAR(250)", "HighDesc VARCHAR(250)", "NormalDesc VARCHAR(250)",
    });
    // Result entry looks up one test's definitions, newest first, at every result typed.
    schema::ensureIndex(db, "ix_normal_azmayeshat_radif", "Normal_Azmayeshat", "radif, id");
    // The id keys a panel line so that two lines of one item can be told apart when edited.
    schema::ensureTable(db, "Nataije_Azmayesh", {
        "id {ID}",
        "Parent_Radif INTEGER DEFAULT 0 NOT NULL",
        "Child_Radif INTEGER DEFAULT 0 NOT NULL",
        "priority INTEGER DEFAULT 0 NOT NULL",
    });
    schema::ensureIndex(db, "ix_nataije_azmayesh_parent", "Nataije_Azmayesh", "Parent_Radif, priority");
    schema::ensureTable(db, "Default_Natijeh_Azmayesh", {
        "id {ID}",
        "radif INTEGER DEFAULT 0 NOT NULL",
        "Default_Natijeh_Azmayesh VARCHAR(250)",
    });
    schema::ensureIndex(db, "ix_default_natijeh_radif", "Default_Natijeh_Azmayesh", "radif, id");
    schema::ensureTable(db, "Unit_Azmayeshat", {
        "code_unit INTEGER NOT NULL PRIMARY KEY",
        "name_unit VARCHAR(50)",
    });
}

}  // namespace clinic::lab::definitions
