/*
 * Sets up the three tick tables the multi-select lists read and write. A tick is the presence of a
 * row, and the two-column primary key keeps a user from holding the same code twice.
 */
#include "reception/pickers/PickerSchema.h"
#include "core/db/Schema.h"

namespace clinic::reception::pickers {

void tickTables(Database& db) {
    schema::ensureTable(db, "bimeha_select", {"code_user INTEGER NOT NULL", "code_bimeh INTEGER NOT NULL"},
                        {"PRIMARY KEY (code_user, code_bimeh)"});
    schema::ensureTable(db, "bakhshha_select", {"code_user INTEGER NOT NULL", "code_bakhsh INTEGER NOT NULL"},
                        {"PRIMARY KEY (code_user, code_bakhsh)"});
    // Link codes are text, hence a character column here; ten characters is also the longest code
    // the list accepts.
    schema::ensureTable(db, "list_code_ertebat_select",
                        {"code_user INTEGER NOT NULL", "code_ertebat VARCHAR(10) NOT NULL"},
                        {"PRIMARY KEY (code_user, code_ertebat)"});
}

}  // namespace clinic::reception::pickers
