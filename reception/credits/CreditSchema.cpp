/*
 * Prepares the three settings tables for the credit routines, with defaults that leave the
 * switches off and the amounts, percentage and service codes at zero.
 */
#include "reception/credits/CreditSchema.h"
#include "core/db/Schema.h"

namespace clinic::reception::credits {

void creditSettings(Database& db) {
    schema::ensureTable(db, "settinga", {
        "darsad_takhfif_etebari INTEGER DEFAULT 0", "saghf_takhfif_etebari {MONEY} DEFAULT 0",
        "takhfif_etebari_allow_with_Card {FLAG} DEFAULT 0",
    });
    schema::ensureTable(db, "settingb", {
        "active_takhfif_etebari_moraf {FLAG} DEFAULT 0", "code_darman_takhfif_for_moarefi_shode INTEGER DEFAULT 0",
        "code_darman_takhfif_for_moaref INTEGER DEFAULT 0", "alarm_on_sabte_takhfif_moaref {FLAG} DEFAULT 0",
        "code_darman_takhfif_tavalod INTEGER DEFAULT 0",
    });
    schema::ensureTable(db, "settingc", {"start_tarikh_takhfif_etebari VARCHAR(10) DEFAULT ''"});
    // Comes after the columns are ensured, because the credit routines read each setting from a
    // row that has to exist.
    for (const char* t : {"settinga", "settingb", "settingc"}) schema::ensureSingleRow(db, t);
}

}  // namespace clinic::reception::credits
