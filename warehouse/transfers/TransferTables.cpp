#include "warehouse/transfers/TransferTables.h"
#include "core/db/Schema.h"

namespace clinic::warehouse::transfers {

void transferTables(Database& db) {
    schema::ensureTable(db, "Anbar_Enteghal", {
        "ID_Anbar_Hdr INTEGER NOT NULL PRIMARY KEY",   // the issue document carried on
        "noa_enteghal INTEGER NOT NULL",               // 1 another store, 2 a department's consumables store
        "code_anbar INTEGER DEFAULT 0 NOT NULL",
        "code_bakhsh INTEGER DEFAULT 0 NOT NULL",
        "ID_Anbar_Hdr_Jadid INTEGER DEFAULT 0 NOT NULL",   // the document the transfer wrote (store transfers)
        "tedad_radif INTEGER DEFAULT 0 NOT NULL",
        "Code_User_Insert INTEGER", "Insert_Time {STAMP}",
    });
}

void transferDocumentIndex(Database& db) {
    schema::ensureIndex(db, "ix_anbar_enteghal_jadid", "Anbar_Enteghal", "ID_Anbar_Hdr_Jadid");
}

}  // namespace clinic::warehouse::transfers
