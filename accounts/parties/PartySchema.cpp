#include "accounts/parties/PartySchema.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::accounts::parties::tables {

void partiesTable(Database& db) {
    schema::ensureTable(db, "moshtari", {
        "code_moshtari INTEGER NOT NULL",
        "name_moshtari VARCHAR(50)",
        "code_tabagheh INTEGER DEFAULT 0",
        "code_job INTEGER DEFAULT 0",
        "Tel VARCHAR(50)", "Fax VARCHAR(50)", "Mobil VARCHAR(50)", "Email VARCHAR(50)", "Web VARCHAR(50)",
        "Address1 VARCHAR(200)", "Address2 VARCHAR(200)",
        "code_posti1 VARCHAR(11)", "code_posti2 VARCHAR(11)",
        "code_meli VARCHAR(13)",
        "tarikh_tavalod VARCHAR(10)",
        // 1 staff, 2 dental laboratory, 0 any other party.
        "daraje SMALLINT DEFAULT 0",
        "sharh VARCHAR(200)",
        "code_user INTEGER",
        "tarikh VARCHAR(10)",
        "insert_time {STAMP}", "edit_time {STAMP}",
        "code_shift INTEGER", "code_shobe INTEGER",
        "code_tafzil VARCHAR(10)",
        "code_kol VARCHAR(10)", "code_goroh VARCHAR(10)", "code_moein VARCHAR(10)",
        "foroshande_kala {FLAG} DEFAULT 1",
        "tahvil_girandeh_kala {FLAG} DEFAULT 1",
        "hoghogh_payeh {MONEY} DEFAULT 0",
        "ezafeh_kar_saati {MONEY} DEFAULT 0",
        "kasre_kar_saati {MONEY} DEFAULT 0",
        "saat_vord VARCHAR(5) DEFAULT '08:00'", "saat_khoroj VARCHAR(5) DEFAULT '14:00'",
        "saat_vord_5 VARCHAR(5)", "saat_khoroj_5 VARCHAR(5)",
        "shift_shab {FLAG} DEFAULT 0",
        "time_karkerd_rozaneh VARCHAR(5) DEFAULT '08:00'",
        "adam_namayesh_dar_tafkik_be_hesab {FLAG} DEFAULT 0",
        "barcode VARCHAR(50)",
        // Written by attendance for staff rows (the last daily list's figures).
        "sharh_karkerd VARCHAR(50)", "time_karkerd VARCHAR(5)", "Minute_karkerd INTEGER",
        "ezafeh_kar INTEGER", "kasre_kar INTEGER",
        rowversion::columnDdl(),
    }, {"PRIMARY KEY (code_moshtari)"});
    // The ledger, warehouse and statements find a party by its detail code; the picker by
    // name and card code; attendance and the laboratory lists by kind.
    schema::ensureIndex(db, "ix_moshtari_code_tafzil", "moshtari", "code_tafzil");
    schema::ensureIndex(db, "ix_moshtari_name", "moshtari", "name_moshtari");
    schema::ensureIndex(db, "ix_moshtari_daraje", "moshtari", "daraje, name_moshtari");
    schema::ensureIndex(db, "ix_moshtari_barcode", "moshtari", "barcode");
}

}  // namespace clinic::accounts::parties::tables
