/*
 * Ensures the Send_email_List table and its index on tarikh exist, the table first because the
 * index needs it.
 */
#include "messaging/mail/MailSchema.h"
#include "core/db/Schema.h"

namespace clinic::messaging::mail {

void mailSettingsAndRecord(Database& db) {
    schema::ensureTable(db, "Send_email_List", {"id {ID}", "tarikh VARCHAR(10)", "ins_time {STAMP}"});
    schema::ensureIndex(db, "ix_send_email_list_tarikh", "Send_email_List", "tarikh");
}

}  // namespace clinic::messaging::mail
