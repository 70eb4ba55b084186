#include "warehouse/consumables/ConsumablesTables.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::warehouse::consumables {

void consumablesTables(Database& db) {
    // Counts are whole units of a drug or consumable; the balance of whole counts is whole,
    // so it is kept exactly as an integer too.
    schema::ensureTable(db, "Vorod_Daro", {
        "ID {ID}",
        "Code_Ertebat VARCHAR(10) NOT NULL",
        "Tedad INTEGER DEFAULT 0 NOT NULL",
        "Tedad_out INTEGER DEFAULT 0 NOT NULL",
        "Tedad_Mandeh INTEGER DEFAULT 0 NOT NULL",
        "Tarikh VARCHAR(10)",
        "exp_tarikh VARCHAR(10)",
        "code_bakhsh INTEGER DEFAULT 0 NOT NULL",
        "Sharh VARCHAR(200)",
        // The issue document a transfer took the entry from (0: entered by hand).
        "ID_Anbar_Hdr INTEGER DEFAULT 0 NOT NULL",
        "Code_User_Insert INTEGER", "Insert_Time {STAMP}", "Code_User_Edit INTEGER", "Edit_Time {STAMP}",
        rowversion::columnDdl(),
    });
    // The stock card and the entry history read one code in date order; the entry list
    // opens on one date.
    schema::ensureIndex(db, "ix_vorod_daro_code", "Vorod_Daro", "Code_Ertebat, Tarikh, ID");
    schema::ensureIndex(db, "ix_vorod_daro_tarikh", "Vorod_Daro", "Tarikh, ID");
}

}  // namespace clinic::warehouse::consumables
