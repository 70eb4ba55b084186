#include "messaging/generators/GeneratorSchema.h"
#include "core/db/Schema.h"
#include "messaging/generators/PatientGenerators.h"

namespace clinic::messaging::gen::schema {

void birthdayIndex(Database& db) {
    // The messaging tables are made before the patient desk's; the key and the columns are
    // declared as that desk declares them, so whichever comes first the table is the same.
    clinic::schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "tavalod VARCHAR(10)",
                                                "Mobil VARCHAR(50)"});
    // Written exactly as the birthday selection compares it, so both engines use it; it
    // carries what the selection reads, in its order, so the day's patients come from the
    // index alone rather than from rows scattered over the whole table.
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_bimaran_tavalod_month_day ON bimaran ((%1), code_bimar, Mobil, tavalod)")
                .arg(BirthdayMonthDay));
}

void guardIndex(Database& db) {
    clinic::schema::ensureIndex(db, "ix_auto_sms_babat_tarikh", "auto_sms", "code_babat, tarikh, code_shift");
}

}  // namespace clinic::messaging::gen::schema
