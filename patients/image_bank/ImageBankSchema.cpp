#include "patients/image_bank/ImageBankSchema.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::patients::imagebank {

void createImageBankTables(Database& db) {
    // Each user ticks his own pictures for the multi-picture prints.
    schema::ensureTable(db, "Bimaran_Image_Tick", {"code_user INTEGER NOT NULL", "id INTEGER NOT NULL"});
    schema::ensureIndex(db, "ux_bimaran_image_tick", "Bimaran_Image_Tick", "code_user, id", true);
    schema::ensureIndex(db, "ix_bimaran_image_tick_id", "Bimaran_Image_Tick", "id");
    // Two workstations may edit one picture row at once.
    rowversion::addColumn(db, {"Bimaran_Image"});
}

}  // namespace clinic::patients::imagebank
