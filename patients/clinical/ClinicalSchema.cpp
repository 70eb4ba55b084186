#include "patients/clinical/ClinicalSchema.h"
#include "core/db/Schema.h"

namespace clinic::patients::clinical {

void createPictureTables(Database& db) {
    const QStringList stamps = {"code_user_insert INTEGER", "insert_time {STAMP}", "code_user_edit INTEGER",
                                "edit_time {STAMP}"};
    schema::ensureTable(db, "Bimaran_Image",
                        QStringList{"id {ID}", "code_bimar INTEGER", "image_bimar {BLOB}", "code_bimeh INTEGER",
                                    "code_bakhsh INTEGER", "code_morajeh INTEGER", "code_pezeshk INTEGER",
                                    "sharh VARCHAR(200)", "tarikh VARCHAR(10)", "selected {FLAG} DEFAULT 0"} +
                            stamps);
    schema::ensureIndex(db, "ix_bimaran_image_bimar", "Bimaran_Image", "code_bimar, id");
    schema::ensureIndex(db, "ix_bimaran_image_tarikh", "Bimaran_Image", "tarikh, id");
    schema::ensureIndex(db, "ix_bimaran_image_morajeh", "Bimaran_Image", "code_morajeh");

    // FileType: 0 a JPEG picture, 1 a PDF document.
    schema::ensureTable(db, "bimaran_parvandeh",
                        QStringList{"id {ID}", "code_bimar INTEGER", "image_bimar {BLOB}", "tarikh VARCHAR(10)",
                                    "sharh VARCHAR(200)", "FileType INTEGER DEFAULT 0"} +
                            stamps);
    schema::ensureIndex(db, "ix_bimaran_parvandeh_bimar", "bimaran_parvandeh", "code_bimar, tarikh");

    // One row per picture file taken from the camera program's folders, keyed by its path
    // under the root: two workstations importing one folder at once store it once.
    schema::ensureTable(db, "camera_imports",
                        {"id {ID}", "rel_path VARCHAR(500) NOT NULL", "code_bimar INTEGER", "target VARCHAR(30)",
                         "row_id INTEGER", "code_user INTEGER", "insert_time {STAMP}"});
    schema::ensureIndex(db, "ux_camera_imports_path", "camera_imports", "rel_path", true);
}

}  // namespace clinic::patients::clinical
