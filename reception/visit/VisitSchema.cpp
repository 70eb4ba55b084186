#include "reception/visit/VisitSchema.h"
#include "core/db/Schema.h"

namespace clinic::reception::visit {

void admissionNeighbourColumns(Database& db) {
    // The patient and sheet columns admission reads are the shared records' (their tables' steps).
    schema::ensureTable(db, "pezeshkan", {
        "code_pezeshk INTEGER NOT NULL", "name_pezeshk VARCHAR(100)", "active {FLAG} DEFAULT 1 NOT NULL",
        "code_takhasos INTEGER", "darsad INTEGER", "darsad_naghd INTEGER", "darsad_bimeh INTEGER",
    }, {"PRIMARY KEY (code_pezeshk)"});
    schema::ensureTable(db, "dastyaran", {
        "code_dastyar INTEGER NOT NULL", "name_dastyar VARCHAR(100)", "active {FLAG} DEFAULT 1 NOT NULL",
    }, {"PRIMARY KEY (code_dastyar)"});
    schema::ensureTable(db, "bimeha", {
        "code_bimeh INTEGER NOT NULL", "name_bimeh VARCHAR(100)", "check_saghf_on_paziresh {FLAG} DEFAULT 0 NOT NULL",
    }, {"PRIMARY KEY (code_bimeh)"});
    schema::ensureTable(db, "bakhshha", {"code_bakhsh INTEGER NOT NULL", "name_bakhsh VARCHAR(100)"},
                        {"PRIMARY KEY (code_bakhsh)"});
    // Ambulance drivers, chosen on a line given with an ambulance.
    schema::ensureTable(db, "ranandeh", {"code_ranandeh INTEGER NOT NULL", "name_ranandeh VARCHAR(100)",
                                         "active {FLAG} DEFAULT 1 NOT NULL"},
                        {"PRIMARY KEY (code_ranandeh)"});
    schema::ensureTable(db, "pay", {"Code_Pay INTEGER NOT NULL", "Name_Pay VARCHAR(50)", "active {FLAG} DEFAULT 1 NOT NULL"},
                        {"PRIMARY KEY (Code_Pay)"});
    // Appointment slots: reception takes a turn from the book for services of kind 21.
    schema::ensureTable(db, "vaght_dehi", {
        "id {ID}", "code_pezeshk INTEGER", "tarikh VARCHAR(10)", "saat VARCHAR(5)", "code_nobat INTEGER",
        "code_bimar INTEGER",
    });
    schema::ensureIndex(db, "ix_vaght_dehi_day", "vaght_dehi", "code_pezeshk, tarikh, code_nobat");
    // The outgoing text-message queue (the payment notice to the manager).
    schema::ensureTable(db, "auto_sms", {
        "id {ID}", "SMS_Mobile VARCHAR(20)", "SMS_MSG VARCHAR(1000)", "code_bimar INTEGER", "code_pezeshk INTEGER",
        "code_babat INTEGER", "code_shift INTEGER", "tarikh VARCHAR(10)", "saat VARCHAR(5)",
        "SendAnswer INTEGER DEFAULT 0", "code_user INTEGER", "sdate VARCHAR(10)", "edate VARCHAR(10)",
        "stime VARCHAR(5)", "etime VARCHAR(5)",
    });
}

namespace {

// The settings window's own step may have made some of these switches already, with the
// switch off. The desk's defaults still hold on a new database: a switch that should start
// on is turned on here, once, when this step runs.
// creates tables: setting settinga settingb settingc settingd
void ensureDeskSettings(Database& db, const QString& table, const QStringList& cols) {
    const QStringList existing = db.columns(table);
    schema::ensureTable(db, table, cols);
    schema::ensureSingleRow(db, table);
    for (const QString& c : cols) {
        if (!c.contains("{FLAG}") || !c.trimmed().endsWith("DEFAULT 1")) continue;
        const QString name = c.section(' ', 0, 0);
        if (existing.contains(name.toLower())) db.exec("UPDATE " + table + " SET " + name + "=1");
    }
}

}  // namespace

void admissionSettings(Database& db) {
    // Defaults give a working desk on a new database: a doctor and amounts shown, the day's
    // list, positive visit codes, the receipt offered.
    ensureDeskSettings(db, "setting", {
        "show_list_on_open_paziresh {FLAG} DEFAULT 1", "update_list_bimaran_after_insert_morajeat {FLAG} DEFAULT 1",
        "Enable_tik_sh_bimeh_or_Kargozini {FLAG} DEFAULT 0", "show_Sh_Parvanedeh {FLAG} DEFAULT 0",
        "show_pezeshk {FLAG} DEFAULT 1", "show_tarikh {FLAG} DEFAULT 0", "show_dastyar {FLAG} DEFAULT 0",
        "show_mokammel {FLAG} DEFAULT 0", "show_yaraneh {FLAG} DEFAULT 0", "show_noskheh {FLAG} DEFAULT 0",
        "show_r_pezeshk {FLAG} DEFAULT 0", "show_shift {FLAG} DEFAULT 0", "show_insert_user {FLAG} DEFAULT 0",
        "show_edit_user {FLAG} DEFAULT 0", "vorod_check_paziresh {FLAG} DEFAULT 0", "bimar_sarpaei {FLAG} DEFAULT 0",
        "show_Column_Bimar_tarikh_on_paziresh {FLAG} DEFAULT 1", "show_btn_labratvar {FLAG} DEFAULT 0",
        "active_virayesh_nobat {FLAG} DEFAULT 0", "show_mablagh_on_paziresh {FLAG} DEFAULT 1",
        "show_tozihat {FLAG} DEFAULT 0", "show_moaref {FLAG} DEFAULT 0", "show_elate_natije {FLAG} DEFAULT 0",
        "show_zarib_k {FLAG} DEFAULT 0", "check_code_sharh_darman {FLAG} DEFAULT 0", "ARM_Markaz {BLOB}",
        "nobat_on_bakhsh {FLAG} DEFAULT 0", "sefer_shodan_saat_dar_paziresh {FLAG} DEFAULT 0",
        "check_sharayet_bimeh {FLAG} DEFAULT 0", "print_ghabz_bimar {FLAG} DEFAULT 1",
        "sabte_auto_noskheh {FLAG} DEFAULT 0", "hade_code_morajeh INTEGER DEFAULT 0",
        "SMS_Auto_Send_Payment {FLAG} DEFAULT 0", "SMS_Number_Manager VARCHAR(20)",
        "print_ghabz_small {FLAG} DEFAULT 0", "Show_Arm_on_Ghabz {FLAG} DEFAULT 0",
        "chap_saat_ghabz_paziresh {FLAG} DEFAULT 1", "print_ghabz_pezeshk {FLAG} DEFAULT 0",
        "print_takhfif_dar_ghabz {FLAG} DEFAULT 1", "show_dastyar_ghabz {FLAG} DEFAULT 0",
        "show_bimeh_ghabz {FLAG} DEFAULT 1", "show_bakhsh_ghabz {FLAG} DEFAULT 1", "show_noa_pay_ghabz {FLAG} DEFAULT 1",
        "show_mabeh_ghabz {FLAG} DEFAULT 0", "show_bedehi_ghabz {FLAG} DEFAULT 1",
        "auto_bring_morajat_bimar {FLAG} DEFAULT 0", "search_pezeshk_on_paziresh {FLAG} DEFAULT 0",
        "ziro_for_r_bes {FLAG} DEFAULT 0", "Mandeh_Kol_Dar_Pardakhti_Paziresh {FLAG} DEFAULT 0",
        "auto_calculate_mandeh {FLAG} DEFAULT 1", "show_multi_Select_darman {FLAG} DEFAULT 0",
        "onvan VARCHAR(200)", "address VARCHAR(400)", "onvan_balay_ghabz VARCHAR(200)",
    });
    ensureDeskSettings(db, "settinga", {
        "auto_code_morajeh {FLAG} DEFAULT 1", "code_darman_daryaft_sandogh INTEGER DEFAULT 0",
        "adam_pardakhti_dar_entekhab_chantaei {FLAG} DEFAULT 0", "code_darman_takhfif_etebari INTEGER DEFAULT 0",
        "auto_save_takhfif_etebari {FLAG} DEFAULT 0", "active_takhfif_etebari {FLAG} DEFAULT 0",
    });
    ensureDeskSettings(db, "settingb", {
        "show_last_tozihat_morajeat {FLAG} DEFAULT 0", "check_Active_Bimar_for_Paziresh {FLAG} DEFAULT 0",
        "show_dental_chart {FLAG} DEFAULT 0", "show_fizio_paziresh {FLAG} DEFAULT 0",
        "show_adam_mohasebe_dar_karkerd {FLAG} DEFAULT 0", "show_Not_Finished {FLAG} DEFAULT 0",
        "show_dental_tarh_after_insert {FLAG} DEFAULT 0",
    });
    ensureDeskSettings(db, "settingc", {
        "show_r_labratvar2_paziresh {FLAG} DEFAULT 0", "negetive_r_mabeh {FLAG} DEFAULT 0",
        "show_all_record_after_tarikh_paziresh VARCHAR(20)", "check_sp_morajeat_befor_Save_ {FLAG} DEFAULT 0",
        "elzam_shomare_dandan_paziresh {FLAG} DEFAULT 0", "adam_sabte_paziresh_after_not_finished_ted VARCHAR(10) DEFAULT '0'",
        "show_bed_bes_pezeshkan_bimar {FLAG} DEFAULT 0", "show_Variz_Be_Hesab_Banki_paziresh {FLAG} DEFAULT 0",
    });
    ensureDeskSettings(db, "settingd", {"Enable_Auto_Ghabz_with_FR {FLAG} DEFAULT 1"});
}

}  // namespace clinic::reception::visit
