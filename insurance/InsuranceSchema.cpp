#include "insurance/InsuranceSchema.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::insurance::tables {

void rowVersions(Database& db) {
    // The ceiling periods' row version is reception's, with their table; the sheets' is the
    // shared records', with theirs.
    rowversion::addColumn(db, {"bimeh_bimar_pardakhti", "bimeha_detail", "bastari",
                               "moarefiha", "sorat_Form_ADS", "sorat_GLOBAL", "sorat_HOTELING", "sorat_PAR_HEAD",
                               "sorat_PHA_HEAD", "sorat_SAR_HEAD", "sorat_hesab_onvan"});
}

}  // namespace clinic::insurance::tables
