#include "messaging/mail/MailSchema.h"
#include "core/db/Schema.h"

namespace clinic::messaging::mail {

void mailSettingsAndRecord(Database& db) {
    // Passwords, and every field of the second account, are stored protected with the
    // installation key: room for the protected form.
    schema::ensureColumns(db, "setting", {
        "address VARCHAR(255) DEFAULT ''", "onvan_latin VARCHAR(50) DEFAULT ''",
        "adam_ersal_email {FLAG} DEFAULT 0",
        "Email_ID_Manager VARCHAR(255) DEFAULT ''", "Email_ID_Support VARCHAR(255) DEFAULT ''",
        "Email_SMTP VARCHAR(255) DEFAULT ''", "Email_Port VARCHAR(10) DEFAULT ''",
        "Email_ID_Sender VARCHAR(255) DEFAULT ''", "Email_Pass_Sender VARCHAR(500) DEFAULT ''",
        "Email_SMTP01 VARCHAR(500) DEFAULT ''", "Email_Port01 VARCHAR(500) DEFAULT ''",
        "Email_ID_Sender01 VARCHAR(500) DEFAULT ''", "Email_Pass_Sender01 VARCHAR(500) DEFAULT ''",
        "Email_ID_To01 VARCHAR(500) DEFAULT ''",
    });
    schema::ensureColumns(db, "settingb", {"Use_Secured_Email {FLAG} DEFAULT 1", "Use_Secured_Email01 {FLAG} DEFAULT 1"});
    schema::ensureTable(db, "Send_email_List", {"id {ID}", "tarikh VARCHAR(10)", "ins_time {STAMP}"});
    schema::ensureIndex(db, "ix_send_email_list_tarikh", "Send_email_List", "tarikh");
    statisticsIndexes(db);
}

void statisticsIndexes(Database& db) {
    // The visit and patient tables' insert-time indexes are their owners' (reception's and the
    // registry's migrations).
    if (db.tableExists("List_Del_Edit")) schema::ensureIndex(db, "ix_list_del_edit_post_time", "List_Del_Edit", "post_time");
}

}  // namespace clinic::messaging::mail
