/*
 * Ensures an auto_sms index whose leading heading and date also serve guards naming no shift.
 */
#include "messaging/generators/GeneratorSchema.h"
#include "core/db/Schema.h"

namespace clinic::messaging::gen::schema {

void guardIndex(Database& db) {
    clinic::schema::ensureIndex(db, "ix_auto_sms_babat_tarikh", "auto_sms", "code_babat, tarikh, code_shift");
}

}  // namespace clinic::messaging::gen::schema
