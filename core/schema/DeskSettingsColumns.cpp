#include "core/schema/CoreTables.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::coreschema {

// The settings rows are the core's; the columns below are the ones only a desk above reads. They
// stand here so that each settings table has its whole definition in one place, in the order the
// desks once added them (a new database keeps that order; an upgraded one already has them).
// creates tables: setting settinga settingb settingc settingd setting_a_sms
void deskSettingsColumns(Database& db, const QStringList& tables) {
    const auto add = [&](const QString& table, const QStringList& columns) {
        if (tables.contains(table)) schema::ensureColumns(db, table, columns);
    };
    // The messages desk: the new-file greeting, the appointment reminders' prefixes and the caller display.
    add("settingb", {
        "SMS_Tabrik_Tashkil_Parvandeh_2 {FLAG} DEFAULT 0",
        "Tabrik_Tashkil_Parvandeh_text_2 VARCHAR(255) DEFAULT ''",
    });
    add("settingc", {"Tabrik_Tashkil_Parvandeh_text_code_manfi VARCHAR(255) DEFAULT ''"});
    add("setting_a_sms", {
        "pishvand_vaght_emroz_txt VARCHAR(200) DEFAULT ''",
        "pishvand_vaght_farda_txt VARCHAR(200) DEFAULT ''",
    });
    add("settinga", {
        "mode_callerid INTEGER DEFAULT 0",
        "table_name_call_log VARCHAR(50)",
    });

    // Staff: the fingerprint device.
    add("settingd", {"finger_device VARCHAR(20) DEFAULT 'simulator'"});

    // The patients registry: defaults of a quick registration, what a registration requires, the camera and pen programs.
    add("setting", {
        "code_bimeh INTEGER DEFAULT 0",
        "code_gens INTEGER DEFAULT 1",
        "auto_search_file_tozihat_paziresh {FLAG} DEFAULT 0",
    });
    add("settingb", {
        "check_Active_Bimar_for_Vaghtdehi {FLAG} DEFAULT 0",
        "check_Active_Bimar_for_Paziresh {FLAG} DEFAULT 0",
        // mycam_path: root of the camera program's picture folders; mycam_program: the camera
        // program itself; Ghalam_Noori_Paint_Program: the outside picture editor of the sheets.
        "mycam_path VARCHAR(255) DEFAULT ''",
        "mycam_program VARCHAR(255) DEFAULT ''",
        "Ghalam_Noori_pen_width INTEGER DEFAULT 3",
        "Ghalam_Noori_Active_Paint {FLAG} DEFAULT 0",
        "Ghalam_Noori_Temp_Number INTEGER DEFAULT 1",
        "Ghalam_Noori_Paint_Program VARCHAR(255) DEFAULT ''",
        "checkup_font_size INTEGER DEFAULT 10",
    });
    add("settingc", {
        "max_or_min_code_bimar {FLAG} DEFAULT 0",
        "elzam_sh_bimeh {FLAG} DEFAULT 0",
        "elzam_tarikh_saghf_bimeh {FLAG} DEFAULT 0",
        "required_aks_bimar {FLAG} DEFAULT 0",
        "code_manfi_sabte_sari_bimar {FLAG} DEFAULT 0",
    });
    add("settingd", {
        "elzam_code_meli {FLAG} DEFAULT 0",
        "elzam_code_meli_sarparast {FLAG} DEFAULT 0",
    });

    // Accounts: card-terminal rules, the web service and its ledger codes, the parties' mobile folder.
    add("settingc", {
        "elzam_sabte_detial_pos_paziresh {FLAG} DEFAULT 0",
        "select_pos_bank {FLAG} DEFAULT 0",
        "code_system_link_hesabdari INTEGER DEFAULT 0",
        "web_url_send VARCHAR(200)",
        // Held protected with the installation key: longer than the token itself.
        "web_url_send_token VARCHAR(600)",
        "web_url_send_session VARCHAR(10)",
        "web_url_send_code_atf VARCHAR(10)",
        "web_url_del VARCHAR(200)",
        "code_pay_adam_mohasebe_hesabdari VARCHAR(200)",
        "code_kol_pezeshkan VARCHAR(10)",
        "code_goroh_pezeshkan VARCHAR(10)",
        "code_moein_pezeshkan VARCHAR(10)",
        "code_tafzil_pezeshkan VARCHAR(10)",
        "code_kol_daramad VARCHAR(10)",
        "code_goroh_daramad VARCHAR(10)",
        "code_moein_daramad VARCHAR(10)",
        "code_tafzil_daramad VARCHAR(10)",
        // Two workstations may edit the web service's settings row.
        rowversion::columnDdl(),
    });
    // Where the text file of the parties' mobile numbers is written (empty: Export/).
    add("setting", {"path_moshtari_mobile VARCHAR(500)"});

    // The warehouse: the line entry's goods choice.
    // Switches the quick entry of the document window off (counters without a touch screen).
    add("settingd", {"no_entekhab_sarye_kala_toch {FLAG} DEFAULT 0"});

    // Reception: defaults of a visit line, admission's panels and checks, credits and discounts, the cash desk.
    add("setting", {
        "code_bakhsh INTEGER DEFAULT 0 NOT NULL",
        "code_tabagheh_darman INTEGER DEFAULT 0 NOT NULL",
        "code_goroh_kala INTEGER DEFAULT 0 NOT NULL",
        "code_tabagheh_kala INTEGER DEFAULT 0 NOT NULL",
        "Code_Pay INTEGER DEFAULT 1 NOT NULL",
    });
    add("settingb", {
        "show_last_tozihat_morajeat {FLAG} DEFAULT 0",
        "show_dental_chart {FLAG} DEFAULT 0",
        "show_fizio_paziresh {FLAG} DEFAULT 0",
        "show_adam_mohasebe_dar_karkerd {FLAG} DEFAULT 0",
        "show_Not_Finished {FLAG} DEFAULT 0",
        "show_dental_tarh_after_insert {FLAG} DEFAULT 0",
        "active_takhfif_etebari_moraf {FLAG} DEFAULT 0",
        "code_darman_takhfif_for_moarefi_shode INTEGER DEFAULT 0",
        "code_darman_takhfif_for_moaref INTEGER DEFAULT 0",
        "alarm_on_sabte_takhfif_moaref {FLAG} DEFAULT 0",
        "code_darman_takhfif_tavalod INTEGER DEFAULT 0",
        "Enable_Pish_Pardakht {FLAG} DEFAULT 0",
    });
    add("settingc", {
        "show_r_labratvar2_paziresh {FLAG} DEFAULT 0",
        "negetive_r_mabeh {FLAG} DEFAULT 0",
        "show_all_record_after_tarikh_paziresh VARCHAR(20)",
        "check_sp_morajeat_befor_Save_ {FLAG} DEFAULT 0",
        "elzam_shomare_dandan_paziresh {FLAG} DEFAULT 0",
        "adam_sabte_paziresh_after_not_finished_ted VARCHAR(10) DEFAULT '0'",
        "show_bed_bes_pezeshkan_bimar {FLAG} DEFAULT 0",
        "show_Variz_Be_Hesab_Banki_paziresh {FLAG} DEFAULT 0",
        "start_tarikh_takhfif_etebari VARCHAR(10) DEFAULT ''",
    });
    add("settingd", {
        "Enable_Auto_Ghabz_with_FR {FLAG} DEFAULT 1",
        "select_noa_pay_bimar_sarpaei SMALLINT DEFAULT 0 NOT NULL",
    });
    add("settinga", {
        "Show_List_bedehi_sandogh {FLAG} DEFAULT 1",
        "adam_mohasebe_dar_karkerd {FLAG} DEFAULT 0",
        "adam_namayesh_sandogh_dar_karkerd {FLAG} DEFAULT 0",
    });

    // Appointments: defaults of the generation, the cancelling rules and texts, the queue display's fonts.
    // code_pezeshk, code_week and code_bakhsh are the generation window's choice record; the
    // window never posts them.
    add("setting", {
        "code_pezeshk INTEGER DEFAULT 0",
        "code_unit INTEGER DEFAULT 0",
        "font_size_namayesh_vaght INTEGER DEFAULT 0",
        "font_name_namayesh_vaght VARCHAR(100) DEFAULT ''",
        "font_size_namayesh_vaght_header INTEGER DEFAULT 0",
        "font_name_namayesh_vaght_header VARCHAR(100) DEFAULT ''",
    });
    add("settingc", {
        "vaght_dehi_cancel_ellat INTEGER DEFAULT 1",
        "limit_cancel_vaght_dehi_pezeshk VARCHAR(10) DEFAULT ''",
        "sabte_cancel_vaght_dehi {FLAG} DEFAULT 0 NOT NULL",
        "check_sp_vaght_dehi_alarm_befor_Save_ {FLAG} DEFAULT 0",
        "limit_vaght_dehi_darmanha {FLAG} DEFAULT 0",
    });
    add("settingd", {"txt_pasvand_sms_vaghtdehi_dasti VARCHAR(250) DEFAULT ''"});
    // The name flag is stored as the text "True" or "False", as the settings window writes it.
    add("setting_a_sms", {
        "cancel_vaght_name_person VARCHAR(10) DEFAULT 'False'",
        "cancel_vaght_prefix_txt VARCHAR(250) DEFAULT ''",
        "cancel_vaght_first_txt VARCHAR(250) DEFAULT ''",
        "cancel_vaght_last_txt VARCHAR(250) DEFAULT ''",
    });

    // Insurance: the claim disk's folder and the inpatient kind.
    add("setting", {
        "path_disket VARCHAR(255)",
        "code_noa_bastari INTEGER DEFAULT 0",
    });

    // Dentistry: the tooth picker.
    add("settingb", {
        "Dental_Ad_Ch SMALLINT DEFAULT 0",
        "Dental_Uni_Qua SMALLINT DEFAULT 0",
    });
    add("settinga", {"Show_Tooth_Number_EN {FLAG} DEFAULT 0"});
}

}  // namespace clinic::coreschema
