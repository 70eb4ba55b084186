/*
 * Sets up the header and item tables, each followed by an index that fits how its rows are looked
 * up. Both tables end in the same audit columns, so the stamps and row version have one
 * definition.
 */
#include "patients/medication/MedicationSchema.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::patients::medication {

void createMedicationTables(Database& db) {
    const QStringList audit = {"code_user_insert INTEGER", "insert_time {STAMP}", "code_user_edit INTEGER",
                               "edit_time {STAMP}", "code_shift INTEGER", "code_shobeh INTEGER",
                               rowversion::columnDdl()};
    schema::ensureTable(db, "masraf_daro_hdr", QStringList{"id_hdr {ID}", "code_bimar INTEGER", "tarikh CHAR(10)"} + audit);
    // The patient comes first in the key, then the date, so one patient's lists can be found
    // already in date order.
    schema::ensureIndex(db, "ix_masraf_daro_hdr_bimar", "masraf_daro_hdr", "code_bimar, tarikh");
    schema::ensureTable(db, "masraf_daro_itm",
                        QStringList{"id_itm {ID}", "id_hdr INTEGER NOT NULL", "code_kala INTEGER",
                                    "doze DOUBLE PRECISION", "sobeh DOUBLE PRECISION", "zohre DOUBLE PRECISION",
                                    "asr DOUBLE PRECISION", "shab DOUBLE PRECISION", "sharh VARCHAR(500)"} +
                            audit);
    schema::ensureIndex(db, "ix_masraf_daro_itm_hdr", "masraf_daro_itm", "id_hdr, id_itm");
}

}  // namespace clinic::patients::medication
