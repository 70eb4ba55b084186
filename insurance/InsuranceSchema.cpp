#include "insurance/InsuranceSchema.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::insurance::tables {

void claimColumns(Database& db) {
    // The sheet and line columns the claim files write and read are the shared records'.
    schema::ensureColumns(db, "dastyaran", {"code_takhasos_dastyar INTEGER DEFAULT 0"});
    schema::ensureColumns(db, "setting", {"path_disket VARCHAR(255)"});
}

void rowVersions(Database& db) {
    rowversion::addColumn(db, {"bimeh_bimar", "bimeh_bimar_pardakhti", "bimeha_detail", "bastari",
                               "moarefiha", "sorat_Form_ADS", "sorat_GLOBAL", "sorat_HOTELING", "sorat_PAR_HEAD",
                               "sorat_PHA_HEAD", "sorat_SAR_HEAD", "sorat_hesab_onvan"});
}

}  // namespace clinic::insurance::tables
