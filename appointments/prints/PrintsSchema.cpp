#include "appointments/prints/PrintsSchema.h"
#include "core/db/Schema.h"

namespace clinic::appointments::tables {

void printSettings(Database& db) {
    // Reception and the settings window add most of these; a database that has not had
    // them yet gets them here, so the prints never read a missing column.
    schema::ensureTable(db, "setting", {
        "ARM_Markaz {BLOB}", "onvan VARCHAR(200)", "address VARCHAR(400)", "onvan_balay_ghabz VARCHAR(200)",
        "print_last_darman_ghabz_vaght {FLAG} DEFAULT 0",
    });
    schema::ensureTable(db, "settinga", {"tozihat_vaghtdehi VARCHAR(2000)"});
    for (const char* t : {"setting", "settinga"}) schema::ensureSingleRow(db, t);
}

}  // namespace clinic::appointments::tables
