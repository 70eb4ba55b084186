#include "messaging/generators/GeneratorSchema.h"
#include "core/db/Schema.h"

namespace clinic::messaging::gen::schema {

void guardIndex(Database& db) {
    clinic::schema::ensureIndex(db, "ix_auto_sms_babat_tarikh", "auto_sms", "code_babat, tarikh, code_shift");
}

void generatorSettings(Database& db) {
    clinic::schema::ensureTable(db, "setting", {
        "SMS_name_afrad_zir_12_Sal VARCHAR(500) DEFAULT ''",
        "SMS_Yadavari_Dorei_text VARCHAR(500) DEFAULT ''",
        "SMS_Rezayat_Kari_Roze_TEXT VARCHAR(500) DEFAULT ''",
        "SMS_Rezayat_Kari_Roze_Har_Chand_Roze INTEGER DEFAULT 0",
        "SMS_Yadavari_Dorei_Name_Bimar {FLAG} DEFAULT 0",
        "SMS_Yadavari_Dorei_Name_Bimar_Ba_Pishvand {FLAG} DEFAULT 0",
        "Onvan_Sabet_SMS_Vaght_Emroz VARCHAR(200) DEFAULT ''",
        "Onvan_Sabet_SMS_Vaght_Farda VARCHAR(200) DEFAULT ''",
        "SMS_name_bakhsh_Vaght_emroz {FLAG} DEFAULT 0",
        "SMS_name_bakhsh_Vaght_farda {FLAG} DEFAULT 0",
        "SMS_Number_Manager VARCHAR(20)",
        "onvan VARCHAR(200) DEFAULT ''",
    });
    clinic::schema::ensureTable(db, "settinga", {
        "SMS_Vaght_Dehi_Be_Modir_Koli_Farda {FLAG} DEFAULT 0",
        "SMS_Karkerd_Diroz_Baray_Har_Pezeshk_To_Modir {FLAG} DEFAULT 0",
    });
    clinic::schema::ensureTable(db, "settingb", {"sms_talvalod_adalt VARCHAR(500) DEFAULT ''"});
    clinic::schema::ensureTable(db, "setting_a_sms", {
        "pishvand_vaght_emroz_txt VARCHAR(200) DEFAULT ''",
        "pishvand_vaght_farda_txt VARCHAR(200) DEFAULT ''",
    });
    for (const char* t : {"setting", "settinga", "settingb", "setting_a_sms"}) clinic::schema::ensureSingleRow(db, t);
}

}  // namespace clinic::messaging::gen::schema
