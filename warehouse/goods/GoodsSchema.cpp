#include "warehouse/goods/GoodsSchema.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::warehouse {

void goodsLookupTables(Database& db) {
    // Group codes are typed by the user; a duplicate is refused by the key.
    schema::ensureTable(db, "goroh_kala", {
        "code_goroh INTEGER NOT NULL PRIMARY KEY",
        "name_goroh VARCHAR(50)",
        "code_kol VARCHAR(10)", "code_moein VARCHAR(10)", "code_tafzil VARCHAR(10)",
    });
    // The class grid does not show its code: it comes from the allocator.
    schema::ensureTable(db, "tabagheh_kala", {
        "code_tabagheh INTEGER NOT NULL PRIMARY KEY",
        "name_tabagheh VARCHAR(50)",
        "code_goroh INTEGER DEFAULT 0 NOT NULL",
    });
    schema::ensureIndex(db, "ix_tabagheh_kala_goroh", "tabagheh_kala", "code_goroh");
    schema::ensureTable(db, "unit", {
        "code_unit INTEGER NOT NULL PRIMARY KEY",
        "name_unit VARCHAR(50)",
    });
    schema::ensureTable(db, "noa_kala", {
        "code_noa_kala INTEGER NOT NULL PRIMARY KEY",
        "name_noa_kala VARCHAR(50)",
    });
    // The consumption issue and the register's bar-code box look goods up by bar code; the
    // name search orders by name.
    schema::ensureIndex(db, "ix_kala_barcode", "kala", "barcode");
    schema::ensureIndex(db, "ix_kala_name", "kala", "name_kala");
}

void goodsTicksAndVersions(Database& db) {
    rowversion::addColumn(db, {"kala"});
    // Ticks belong to the user at the workstation: two people picking goods at once do not
    // clear each other's choice.
    schema::ensureTable(db, "kala_tick", {
        "code_user INTEGER NOT NULL",
        "computer_name VARCHAR(100) NOT NULL",
        "code_kala INTEGER NOT NULL",
    }, {"PRIMARY KEY (code_user, computer_name, code_kala)"});
}

}  // namespace clinic::warehouse
