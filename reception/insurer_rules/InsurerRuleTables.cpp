/*
 * Declares the columns that the insurer ceiling checks and the proposed payment kind rely on.
 */
#include "reception/insurer_rules/InsurerRuleTables.h"
#include "core/db/Schema.h"

namespace clinic::reception::insurerrules {

void insurerRuleColumns(Database& db) {
    // With the flags defaulting to 0, an insurer has no family or personal ceiling until one is
    // switched on, so check_sharayet_saghfe_bimeh reports nothing for it.
    schema::ensureColumns(db, "bimeha", {"saghfe_khanevadeh {FLAG} DEFAULT 0 NOT NULL",
                                         "r_saghfe_khanevadeh {MONEY} DEFAULT 0 NOT NULL",
                                         "saghfe_shakhs {FLAG} DEFAULT 0 NOT NULL",
                                         "r_saghfe_shakhs {MONEY} DEFAULT 0 NOT NULL"});
    schema::ensureColumns(db, "setting", {"Code_Pay INTEGER DEFAULT 1 NOT NULL"});
}

}  // namespace clinic::reception::insurerrules
