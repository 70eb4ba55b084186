#include "core/settings/SettingsFields.h"

namespace clinic::settingswindow {

QString SettingField::ddl() const {
    QString type, def = defaultSql;
    switch (kind) {
    case FieldKind::Flag: type = "{FLAG}"; if (def.isEmpty()) def = "0"; break;
    case FieldKind::Integer: case FieldKind::Choice: case FieldKind::Weekday:
        type = "INTEGER"; if (def.isEmpty()) def = "0"; break;
    case FieldKind::Money: type = "{MONEY}"; if (def.isEmpty()) def = "0"; break;
    case FieldKind::Time: type = "VARCHAR(5)"; if (def.isEmpty()) def = "''"; break;
    case FieldKind::Date: type = "VARCHAR(10)"; if (def.isEmpty()) def = "''"; break;
    case FieldKind::Memo: type = QStringLiteral("VARCHAR(%1)").arg(width > 0 ? width : 1000); if (def.isEmpty()) def = "''"; break;
    case FieldKind::Secret: case FieldKind::Protected: type = "VARCHAR(500)"; if (def.isEmpty()) def = "''"; break;
    case FieldKind::Text: case FieldKind::ReadOnly:
        type = QStringLiteral("VARCHAR(%1)").arg(width > 0 ? width : 50); if (def.isEmpty()) def = "''"; break;
    }
    return column + " " + type + " DEFAULT " + def;
}

namespace {

using F = FieldKind;

struct Builder {
    std::vector<SettingField> out;
    SettingField& add(const QString& table, const QString& column, FieldKind kind, const QString& page,
                      const QString& caption = {}, int width = 0) {
        SettingField f;
        f.table = table; f.column = column; f.kind = kind; f.page = page; f.caption = caption; f.width = width;
        out.push_back(f);
        return out.back();
    }
    void flags(const QString& table, const QString& page, const QStringList& columns, int displayGroup = 0) {
        for (const QString& c : columns) add(table, c, F::Flag, page).displayGroup = displayGroup;
    }
};

std::vector<SettingField> build() {
    Builder b;
    const QString S = "setting", A = "settinga", B = "settingb";

    // "آدرس ": titles, exit times, departments and the main switches.
    b.add(S, "onvan", F::Text, pages::Address, {}, 50);
    b.add(S, "address", F::Text, pages::Address, {}, 255);
    b.add(S, "code_markaz", F::Text, pages::Address, {}, 50);
    for (const char* t : {"T_Exit_1", "T_Exit_2", "T_Exit_3"}) b.add(S, t, F::Time, pages::Address);
    b.add(S, "code_bakhsh_def", F::Integer, pages::Address);
    b.add(S, "tedad_ragham_bimar", F::Integer, pages::Address).hint = "تعداد رقمهاي شماره بيمار ";
    b.add(S, "code_bakhsh_azmayeshgah", F::Integer, pages::Address, "كد بخش آزمايشگاه ");
    b.add(S, "code_bakhsh_darokhaneh", F::Integer, pages::Address, "كد بخش داروخانه");
    b.add(S, "onvan_balay_ghabz", F::Text, pages::Address, {}, 255);
    b.add(S, "onvan_footer_name", F::Text, pages::Address, "عنوان پائين نامه", 100);
    b.add(S, "hade_code_morajeh", F::Integer, pages::Address, "محدوديت كد مراجعه جهت بازيابي:").displayGroup = 1;
    b.add(S, "time_auto_backup", F::Integer, pages::Address);
    b.add(S, "path_auto_backup", F::Text, pages::Address, {}, 255);
    for (const char* t : {"tarikh_from_Tedad_Bimar", "tarikh_to_Tedad_Bimar"})
        b.add(S, t, F::Date, pages::Address).hint = "بيمار جديد پزشكان براي سيستم توزيع يكسان بيمار";
    // Fields of the admission window (the display dialog's first group).
    b.flags(S, pages::Address, {"show_tarikh", "show_pezeshk", "show_r_pezeshk", "show_noskheh", "show_yaraneh",
                                "show_mokammel", "show_dastyar", "show_edit_user", "show_insert_user", "show_shift",
                                "show_btn_labratvar", "show_zarib_k", "Show_Tozihat", "show_moaref",
                                "show_elate_natije", "show_multi_Select_darman", "show_mablagh_on_paziresh",
                                "show_list_on_open_paziresh", "show_Column_Bimar_tarikh_on_paziresh"}, 1);
    b.flags(S, pages::Address, {
        "active_virayesh_nobat", "Enable_tik_sh_bimeh_or_Kargozini", "Not_Finished_Defult_Morajeat",
        "dastebandi_pezeshk_bar_asas_bakhsh", "sefer_shodan_saat_dar_paziresh", "search_bimar_first_code_meli",
        "search_darman_first_code_ertebat", "show_Panel_aks_bimar_vaghtdehi", "show_Panel_Tozihat_vaghtdehi",
        "show_Sh_Parvanedeh", "print_ghabz_bimar", "print_ghabz_pezeshk", "print_takhfif_dar_ghabz",
        "show_bimeh_ghabz", "show_bakhsh_ghabz", "show_dastyar_ghabz", "nobat_on_bakhsh", "show_noa_pay_ghabz",
        "show_mabeh_ghabz", "show_bedehi_ghabz", "print_ghabz_small", "sabte_auto_noskheh", "Show_Arm_on_Ghabz",
        "chap_saat_ghabz_paziresh", "backup_on_exit", "tel_bimar_onsave", "auto_bring_morajat_bimar",
        "auto_calculate_mandeh", "show_daro_Paziresh", "bimar_sarpaei", "ziro_for_r_bes",
        "show_only_Active_Pezeshk", "select_Pezeshk_be_Nobat", "alarm_hade_taghaza_anbar", "alarm_labratvar",
        "vorod_check_paziresh", "alarm_bad_ghol", "alarm_bad_hesab", "check_sharayet_bimeh",
        "check_code_sharh_darman", "search_pezeshk_on_paziresh", "sabte_sarie_bimar",
        "print_last_darman_ghabz_vaght", "update_list_bimaran_after_insert_morajeat", "alarm_sar_resid_check",
        "Address_Mobil_Dar_Paziresh_Sari", "sabte_sarie_visit_pezeshk", "Alarm_Reminder",
        "Sabte_Daem_Morajat_Gozashte", "Mandeh_Kol_Dar_Pardakhti_Paziresh"});
    // Menus and panels of the main window (the display dialog's second group).
    b.flags(S, pages::Address, {
        "show_bastari", "show_anbar", "show_mali", "show_labratvar", "show_tarhe_darman", "show_Natije_Azmayesh",
        "show_paziresh", "show_vaght_dehi", "show_in_Out", "show_tasavir_bank", "show_nameha_asnad",
        "show_bimarestan", "show_gozareshat_bimeh", "show_tanzimat", "show_sandogh_bimar",
        "show_sandogh_daryaft_pardakht", "show_tarikhche_pezeshki", "show_tasavir_bimar", "show_list_darmanha",
        "show_Foto_Terapi", "show_menu_parvandeh", "show_parvandeh_dijital", "show_menu_bimaran",
        "show_menu_darokhaneh", "show_menu_Parvande_Bimar", "show_menu_Sayer_Amaliat",
        "show_Panel_Right_MainForm"}, 2);
    b.flags(A, pages::Address, {"adam_pardakhti_dar_entekhab_chantaei", "message_for_users", "bimar_sarpaei_with_code_bimar",
                                "code_moaref_not_null", "On_ApplicationEventsException_Exit",
                                "Show_Application_Error"});

    // Calibration of prints on pre-printed paper (record cards): whole millimetres the
    // printer's output is moved, right and down positive.
    b.add(S, "print_offset_x_mm", F::Integer, pages::Address, "جابجايي افقي چاپ (ميلي متر)").hint =
        "مثبت به راست، منفي به چپ";
    b.add(S, "print_offset_y_mm", F::Integer, pages::Address, "جابجايي عمودي چاپ (ميلي متر)").hint =
        "مثبت به پائين، منفي به بالا";

    // "وقت دهي": the first weekday of a new calendar year and the appointment settings.
    b.add(S, "code_week", F::Weekday, pages::Appointments).defaultSql = "8";
    {
        SettingField& f = b.add(S, "code_tanzime_time", F::Choice, pages::Appointments);
        f.groupCaption = "[ در صورت افزايش وقت داده شده ]";
        f.choices = {"بي تفاوت", "حذف وقتهاي تداخلي", "تكرار نام بيمار در وقتهاي ديگر"};
    }
    b.add(A, "tozihat_vaghtdehi", F::Memo, pages::Appointments, {}, 2000);
    // The screen the waiting-room display fills, by the name the system gives it; empty:
    // the first screen the desk's main window is not on.
    b.add(S, "screen_namayesh_vaght", F::Text, pages::Appointments, "صفحه نمایش نوبت ها", 100).hint =
        "نام صفحه نمایش؛ خالی: اولین صفحه ای که برنامه روی آن نیست";
    b.flags(A, pages::Appointments, {"yek_nobat_dar_roz_baray_yek_bimar"});

    // "  انبار  ": automatic issue of the pharmacy's consumption.
    b.flags(S, pages::Warehouse, {"Auto_Sabte_Masraf_Daro_Dar_Anbar"});
    b.add(S, "Code_Anbar_Masraf_Daro", F::Integer, pages::Warehouse);
    b.add(S, "Code_Tafzil_Masraf_Daro", F::ReadOnly, pages::Warehouse, {}, 10);

    // "حسابداري": automatic posting of the day's income.
    b.flags(S, pages::Accounts, {"Auto_Sabte_Sanad_Daramad_Paziresh"});
    b.add(S, "Code_Hesab_Daramad", F::Integer, pages::Accounts);
    b.add(S, "Code_Tafzil_Daramad", F::Text, pages::Accounts, {}, 10);
    b.add(S, "Code_Babat_Daramad", F::Integer, pages::Accounts);
    b.add(S, "Code_Babat_Item_Daramad", F::Integer, pages::Accounts);

    // "[ SMS ]".
    b.add(S, "SMS_ProxyServer", F::Text, pages::Sms, {}, 100);
    b.add(S, "SMS_ProxyPort", F::Integer, pages::Sms);
    b.add(S, "SMS_ProxyUserName", F::Text, pages::Sms, {}, 100);
    b.add(S, "SMS_ProxyPassword", F::Secret, pages::Sms);
    b.add(S, "SMS_UserName", F::Text, pages::Sms, {}, 100);
    b.add(S, "SMS_Password", F::ReadOnly, pages::Sms, {}, 500);
    b.add(S, "SMS_LibKey", F::Text, pages::Sms, {}, 255);
    b.add(S, "SMS_Host", F::Text, pages::Sms, {}, 255);
    b.add(S, "SMS_Number_Manager", F::Text, pages::Sms, {}, 50);
    b.add(S, "SMS_2_UserName", F::Text, pages::Sms, {}, 100);
    b.add(S, "SMS_2_Password", F::Secret, pages::Sms);
    b.add(S, "sms_2_host", F::Text, pages::Sms, {}, 200);
    b.add(S, "SMS_Timeout_Seconds", F::Integer, pages::Sms);
    for (const char* t : {"SMS_Vaght_Farda_Time_From", "SMS_Vaght_Farda_Time_To", "SMS_Vaght_Emroz_Time_From",
                          "SMS_Vaght_Emroz_Time_To", "SMS_Tarikh_Tavalod_Time_From", "SMS_Tarikh_Tavalod_Time_To"})
        b.add(S, t, F::Time, pages::Sms);
    b.add(S, "SMS_Yadavari_Dorei_Roze", F::Integer, pages::Sms).hint = "بزركتر از يك روز";
    b.add(S, "SMS_Rezayat_Kari_Roze", F::Integer, pages::Sms).hint =
        "رضايت كار از مواردي كه در تعريف درمانها داري تيك نظرسنجي هستند بزركتر از 1 روز";
    b.add(S, "SMS_Rezayat_Kari_Roze_Har_Chand_Roze", F::Integer, pages::Sms).hint =
        "محدودیت ارسال رضایت هر چند روز  یک بار";
    b.add(S, "Onvan_Sabet_SMS_Vaght_Farda", F::Text, pages::Sms, {}, 255);
    b.add(S, "Onvan_Sabet_SMS_Vaght_Emroz", F::Text, pages::Sms, {}, 255);
    b.add(S, "Tabrik_Tashkil_Parvandeh_text", F::Memo, pages::Sms, {}, 1000);
    b.add(S, "SMS_name_afrad_zir_12_Sal", F::Memo, pages::Sms, {}, 1000);
    b.add(S, "SMS_Yadavari_Dorei_text", F::Memo, pages::Sms, {}, 1000);
    b.add(S, "SMS_Rezayat_Kari_Roze_TEXT", F::Memo, pages::Sms, {}, 1000);
    b.flags(S, pages::Sms, {
        "SMS_Auto_Send_Payment", "SMS_Auto_Send_Vaght_Farda", "SMS_Auto_Send_Vaght_Emroz", "SMS_Tarikh_Tavalod",
        "SMS_Sarjame_Payan_Shift", "SMS_Karkerd_Diroz", "SMS_Vaght_Dehi_Be_Pezeshk",
        "SMS_Vaght_Dehi_Be_Pezeshk_Koli", "adam_check_and_send_modir", "SMS_Vaght_Dehi_Be_Pezeshk_Koli_Emroz",
        "SMS_Vaght_Dehi_Be_Modir_Koli_Emroz", "SMS_tabrik_Tashkil_Parvandeh", "SMS_Be_BadGholhay_Diroz",
        "SMS_name_bakhsh_Vaght_farda", "SMS_name_bakhsh_Vaght_emroz", "SMS_Yadavari_Dorei_Name_Bimar",
        "SMS_Yadavari_Dorei_Name_Bimar_Ba_Pishvand", "SMS_Karkerd_Diroz_Baray_Har_Pezeshk",
        "SMS_Pardakh_Diroz_Baray_Har_Bimar"});
    {
        SettingField& f = b.add(S, "SMS_Operator", F::Choice, pages::Sms);
        f.groupCaption = "[ وضعیت پیامک ]";
        f.choices = {"No", "TSMS", "Web ", "GSM", "SP"};
    }
    b.flags(A, pages::Sms, {"sms_cancel_vaght_be_bimar", "sms_cancel_vaght_be_pezeshk", "sms_sarresid_check",
                            "SMS_Vaght_Dehi_Be_Modir_Koli_Farda", "SMS_Karkerd_Diroz_Baray_Har_Pezeshk_To_Modir",
                            "SMS_Shomare_Parvandeh"});
    b.add(A, "sms_bedehi_after_x_dey", F::Integer, pages::Sms);
    b.add(A, "sms_bedehi_bozorgtar_az_Y_after_x_dey_Mablaghesh", F::Money, pages::Sms);
    {
        SettingField& f = b.add(A, "code_noa_pool", F::Integer, pages::Sms);
        f.hint = "1=Rial      2=Toman      ";
        f.defaultSql = "1";
    }
    b.add(A, "sms_tashakor_az_tamas_shoma", F::Memo, pages::Sms, {}, 1000);
    b.add(B, "sms_talvalod_adalt", F::Memo, pages::Sms, {}, 1000);
    // Where the provider's gateway program listens.
    b.add(S, "SMS_Gateway_Host", F::Text, pages::Sms, {}, 200).defaultSql = "'127.0.0.1'";
    b.add(S, "SMS_Gateway_Port", F::Integer, pages::Sms).defaultSql = "1110";

    // "[ Email ]".
    b.add(S, "Email_ID_Manager", F::Text, pages::Email, {}, 255);
    b.add(S, "Email_ID_Sender", F::Text, pages::Email, {}, 255);
    b.add(S, "Email_Pass_Sender", F::ReadOnly, pages::Email, {}, 500);
    b.add(S, "Email_SMTP", F::Text, pages::Email, {}, 255);
    b.add(S, "Email_Port", F::Text, pages::Email, {}, 10);
    b.add(S, "onvan_latin", F::Text, pages::Email, {}, 50);
    b.add(S, "Email_ID_Support", F::Text, pages::Email, {}, 255);
    b.flags(S, pages::Email, {"adam_ersal_email"});
    b.flags(A, pages::Email, {"Ersal_Email_Info_Date_Miladi", "link_search", "link_search_evrey_close",
                              "email_after_backup_time_on_close"});
    b.add(A, "Time_Shift_24_Email_Info", F::Text, pages::Email, {}, 8);
    b.add(A, "Time_Ersal_24_Email_Info_From", F::Time, pages::Email);
    b.add(A, "Time_Ersal_24_Email_Info_To", F::Time, pages::Email);
    b.add(B, "Use_Secured_Email", F::Flag, pages::Email).defaultSql = "1";
    // The second account: its summary goes to its own recipient. Every value of it is kept
    // encrypted, as the mail run reads it.
    for (const char* c : {"Email_ID_To01", "Email_ID_Sender01", "Email_SMTP01", "Email_Port01"})
        b.add(S, c, F::Protected, pages::Email);
    b.add(S, "Email_Pass_Sender01", F::Secret, pages::Email);
    b.add(B, "Use_Secured_Email01", F::Flag, pages::Email).defaultSql = "1";

    // "Takhfif Etebari": the referral-credit discount and automatic codes.
    b.add(A, "darsad_takhfif_etebari", F::Integer, pages::Discount);
    b.add(A, "saghf_takhfif_etebari", F::Money, pages::Discount);
    b.flags(A, pages::Discount, {"active_takhfif_etebari", "takhfif_etebari_allow_with_Card",
                                 "auto_save_takhfif_etebari", "auto_code_morajeh", "auto_code_noskheh"});
    for (const char* c : {"code_darman_takhfif_etebari", "code_bimeh_takhfif_etebari", "code_bakhsh_takhfif_etebari",
                          "code_pezeshk_takhfif_etebari", "code_darman_daryaft_sandogh", "code_bakhsh_sandogh"})
        b.add(A, c, F::Integer, pages::Discount);
    return b.out;
}

}  // namespace

const std::vector<SettingField>& settingFields() {
    static const std::vector<SettingField> all = build();
    return all;
}

const SettingField* findField(const QString& table, const QString& column) {
    for (const SettingField& f : settingFields())
        if (f.table.compare(table, Qt::CaseInsensitive) == 0 && f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

bool isClockSetting(const SettingField& f) {
    return f.kind == FieldKind::Time || f.column.compare("Time_Shift_24_Email_Info", Qt::CaseInsensitive) == 0;
}

bool keptInLatinDigits(const SettingField& f) {
    if (isClockSetting(f)) return true;
    for (const char* c : {"SMS_Number_Manager", "Email_Port", "Code_Tafzil_Daramad"})
        if (f.column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

const QStringList& editedTables() {
    static const QStringList t{"setting", "settinga", "settingb"};
    return t;
}

}  // namespace clinic::settingswindow
