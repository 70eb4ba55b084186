#include "core/schema/CoreTables.h"
#include "core/db/Schema.h"

namespace clinic::coreschema {

namespace {
// Column definitions by kind, so each table below reads as a plain list of names.
QString flag(const QString& name, int def = 0) { return QStringLiteral("%1 {FLAG} DEFAULT %2 NOT NULL").arg(name).arg(def); }
QString integer(const QString& name, qint64 def = 0) { return QStringLiteral("%1 INTEGER DEFAULT %2 NOT NULL").arg(name).arg(def); }
QString text(const QString& name, int width) { return QStringLiteral("%1 VARCHAR(%2) DEFAULT '' NOT NULL").arg(name).arg(width); }
QString money(const QString& name) { return QStringLiteral("%1 {MONEY} DEFAULT 0 NOT NULL").arg(name); }

// creates tables: setting settinga settingb settingc settingd setting_a_sms
void oneRowTable(Database& db, const QString& table, QStringList columns) {
    columns.prepend("id {ID}");
    schema::ensureTable(db, table, columns);
    schema::ensureSingleRow(db, table);
}
}  // namespace

// The one-row settings tables with the columns the core reads. Other subsystems add their
// own columns to these tables with ensureColumns in their migrations.
void settingsTables(Database& db) {
    oneRowTable(db, "setting", {
        // Title and database version checked after login.
        text("onvan", 200),
        integer("version", 13970418),
        // Main window: menus, panels and border.
        flag("show_bastari", 1), flag("show_anbar", 1), flag("show_mali", 1), flag("show_menu_bimaran", 1),
        flag("show_daro_paziresh", 1), flag("show_labratvar", 1), flag("show_tarhe_darman", 1),
        flag("show_menu_darokhaneh", 1), flag("show_Natije_Azmayesh", 1), flag("show_menu_parvandeh", 1),
        flag("show_menu_Parvande_Bimar", 1), flag("show_parvandeh_dijital", 1), flag("show_paziresh", 1),
        flag("show_vaght_dehi", 1), flag("show_in_out", 1), flag("show_gozareshat_bimeh", 1),
        flag("show_bimarestan", 1), flag("show_nameha_asnad", 1), flag("show_tasavir_bank", 1),
        flag("show_Tanzimat", 1), flag("show_sandogh_bimar", 1), flag("show_sandogh_daryaft_pardakht", 1),
        flag("show_tarikhche_pezeshki", 1), flag("show_tasavir_bimar", 1), flag("show_list_darmanha", 1),
        flag("show_Foto_Terapi", 1), flag("show_menu_Sayer_Amaliat", 1), flag("show_noskheh", 1),
        flag("show_Panel_LEFT_MainForm", 1), flag("show_Panel_Right_MainForm", 1),
        flag("show_Panel_Bottom_MainForm", 1), flag("MainForm_No_Border", 0),
        flag("show_only_Active_Pezeshk", 0),
        // Post-login postings and alarms.
        flag("Auto_Sabte_Sanad_Daramad_Paziresh", 0), flag("Sabte_Daem_Morajat_Gozashte", 0),
        flag("alarm_hade_taghaza_anbar", 0), flag("alarm_sar_resid_check", 0), flag("alarm_labratvar", 0),
        flag("Alarm_Reminder", 0),
        // Backup and closing.
        flag("backup_on_exit", 0), integer("time_auto_backup", 0), text("path_auto_backup", 500),
        // Shift window and filter holders (edit buffer only, never posted).
        integer("code_Shift", 0), integer("code_user", 0),
        text("T_Exit_1", 5), text("T_Exit_2", 5), text("T_Exit_3", 5),
        // Text-message account (passwords are stored encrypted with the installation key).
        integer("sms_operator", 0),
        text("SMS_Host", 200), text("SMS_UserName", 100), text("SMS_Password", 500), text("SMS_LibKey", 200),
        text("SMS_ProxyServer", 200), integer("SMS_ProxyPort", 0), text("SMS_ProxyUserName", 100),
        text("SMS_ProxyPassword", 500),
        // Scheduler: automatic messages and their time windows ("HH:MM").
        flag("SMS_Sarjame_Payan_Shift", 0), flag("SMS_Auto_Send_Payment", 0), flag("SMS_Auto_Send_Vaght_Farda", 0),
        flag("SMS_Auto_Send_Vaght_Emroz", 0), flag("SMS_Tarikh_Tavalod", 0), flag("SMS_Auto_Send_Auto_List", 0),
        flag("SMS_Vaght_Dehi_Be_Pezeshk", 0), flag("SMS_Vaght_Dehi_Be_Pezeshk_Koli", 0),
        flag("SMS_Be_BadGholhay_Diroz", 0), flag("SMS_Karkerd_Diroz", 0),
        flag("SMS_Pardakh_Diroz_Baray_Har_Bimar", 0), flag("SMS_Karkerd_Diroz_Baray_Har_Pezeshk", 0),
        text("SMS_Vaght_Farda_Time_From", 5), text("SMS_Vaght_Farda_Time_To", 5),
        text("SMS_Vaght_Emroz_Time_From", 5), text("SMS_Vaght_Emroz_Time_To", 5),
        text("SMS_Tarikh_Tavalod_Time_From", 5), text("SMS_Tarikh_Tavalod_Time_To", 5),
        integer("SMS_Yadavari_Dorei_Roze", 0), integer("SMS_Rezayat_Kari_Roze", 0),
    });

    oneRowTable(db, "settinga", {
        flag("On_ApplicationEventsException_Exit", 0),
        flag("complexity_password", 1),
        integer("code_noa_pool", 1),          // 1 rial, 2 toman
        integer("children_age", 9),
        flag("auto_code_morajeh", 1), flag("auto_code_noskheh", 1),
        // Festival gift posting.
        integer("code_darman_takhfif_etebari", 0), integer("code_bimeh_takhfif_etebari", 0),
        integer("code_bakhsh_takhfif_etebari", 0), integer("code_pezeshk_takhfif_etebari", 0),
        // Manager's daily e-mail and closing.
        flag("Ersal_Email_Info_Date_Miladi", 0), text("Time_Ersal_24_Email_Info_From", 5),
        text("Time_Ersal_24_Email_Info_To", 5), text("Time_Shift_24_Email_Info", 5),
        flag("email_after_backup_time_on_close", 0),
        flag("link_search", 0), flag("link_search_evrey_close", 0),
        // Messages between users, reminders and scheduled texts.
        flag("message_for_users", 0), text("text_alarm_reminder", 1000),
        flag("sms_cancel_vaght_be_bimar", 0), flag("sms_cancel_vaght_be_pezeshk", 0),
        flag("sms_sarresid_check", 0), integer("sms_bedehi_after_x_dey", 0),
        money("sms_bedehi_bozorgtar_az_Y_after_x_dey_Mablaghesh"),
        text("sms_tashakor_az_tamas_shoma", 500),
    });

    oneRowTable(db, "settingb", {
        money("mablagh_takhfif_tavalod"),
        flag("sms_to_moraf_amount_of_credit", 0), flag("sms_to_moraf_for_introduction", 0),
        flag("sms_to_moraf_shodeh_for_introduction", 0),
    });

    oneRowTable(db, "settingc", {
        flag("active_takhfif_eid", 0), flag("sms_takhfif_eid", 0),
    });

    oneRowTable(db, "settingd", {
        flag("no_checking_on_program_exit", 0), flag("no_select_shift", 0),
    });

    oneRowTable(db, "setting_a_sms", {});
}

}  // namespace clinic::coreschema
