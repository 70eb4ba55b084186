#include "appointments/messages/MessagesSchema.h"
#include "core/db/Schema.h"

namespace clinic::appointments::tables {

void messageSettings(Database& db) {
    schema::ensureTable(db, "settingd", {"txt_pasvand_sms_vaghtdehi_dasti VARCHAR(250) DEFAULT ''"});
    // The name flag is stored as the text "True" or "False", as the settings window writes it.
    schema::ensureTable(db, "setting_a_sms", {
        "cancel_vaght_name_person VARCHAR(10) DEFAULT 'False'",
        "cancel_vaght_prefix_txt VARCHAR(250) DEFAULT ''",
        "cancel_vaght_first_txt VARCHAR(250) DEFAULT ''",
        "cancel_vaght_last_txt VARCHAR(250) DEFAULT ''",
    });
    for (const char* t : {"settingd", "setting_a_sms"}) schema::ensureSingleRow(db, t);
}

}  // namespace clinic::appointments::tables
