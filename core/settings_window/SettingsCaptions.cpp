/*
 * Supplies the Persian caption for a settings column. A fixed table in this code is asked first,
 * and the display module's column captions serve the columns it doesn't cover. The table is filled
 * on the first request and is read-only afterwards, so every request sees the same texts. Columns
 * are matched by their exact spelling, capitals included. The texts are labels only: changing one
 * alters what is returned for display, while changing a key breaks its link with the column.
 */
#include "core/settings_window/SettingsCaptions.h"
#include "core/display/ColumnCaptions.h"
#include <QHash>

namespace clinic::settingswindow {

namespace {
// Captions of the settings that the field list leaves without one, by column.
const QHash<QString, QString>& captions() {
    // Being a function-local static, the table is built once, when captions() first runs, and C++
    // guarantees that this happens once even if two threads arrive together. Keys are
    // case-sensitive and the spelling is mixed, as in "SMS_Host" beside "sms_2_host", so a new key
    // must copy the column name letter for letter. If a key were listed twice, the later text
    // would replace the earlier one without a warning. The literals are decoded as UTF-8, so the
    // source has to stay in that encoding. The group headings below only help the reader; they are
    // not stored, and lookups ignore them.
    static const QHash<QString, QString> c = {
        // Centre and program.
        {"onvan", "عنوان مركز"}, {"address", "آدرس"}, {"code_markaz", "كد مركز"},
        {"code_bakhsh_def", "كد بخش پيش فرض"}, {"tedad_ragham_bimar", "تعداد رقم شماره بيمار"},
        {"onvan_balay_ghabz", "عنوان بالاي قبض"}, {"onvan_latin", "عنوان لاتين مركز"},
        {"time_auto_backup", "ساعت پشتيبان گيري خودكار"}, {"path_auto_backup", "مسير پشتيبان گيري خودكار"},
        {"tarikh_from_Tedad_Bimar", "از تاريخ (توزيع بيمار جديد)"}, {"tarikh_to_Tedad_Bimar", "تا تاريخ (توزيع بيمار جديد)"},
        {"T_Exit_1", "ساعت خروج اجباري 1"}, {"T_Exit_2", "ساعت خروج اجباري 2"}, {"T_Exit_3", "ساعت خروج اجباري 3"},
        {"code_week", "اولين روز هفته سال جديد"}, {"code_tanzime_time", "تنظيم وقتها"},
        {"tozihat_vaghtdehi", "توضيحات وقت دهي"},
        // Warehouse and accounts.
        {"Code_Anbar_Masraf_Daro", "كد انبار مصرف دارو"}, {"Code_Tafzil_Masraf_Daro", "كد تفصيلي مصرف دارو"},
        {"Code_Hesab_Daramad", "كد حساب درآمد"}, {"Code_Tafzil_Daramad", "كد تفصيلي درآمد"},
        {"Code_Babat_Daramad", "كد بابت درآمد"}, {"Code_Babat_Item_Daramad", "كد زير بابت درآمد"},
        {"Auto_Sabte_Masraf_Daro_Dar_Anbar", "ثبت خودكار مصرف دارو در انبار"},
        {"Auto_Sabte_Sanad_Daramad_Paziresh", "ثبت خودكار سند درآمد پذيرش"},
        // Text messages.
        {"SMS_ProxyServer", "سرور پراكسي"}, {"SMS_ProxyPort", "پورت پراكسي"},
        {"SMS_ProxyUserName", "نام كاربري پراكسي"}, {"SMS_ProxyPassword", "رمز پراكسي"},
        {"SMS_UserName", "نام كاربري پيامك"}, {"SMS_Password", "رمز پيامك"}, {"SMS_LibKey", "كليد سرويس پيامك"},
        {"SMS_Host", "آدرس سرويس پيامك"}, {"SMS_Number_Manager", "شماره همراه مديران"},
        {"SMS_2_UserName", "نام كاربري پيامك دوم"}, {"SMS_2_Password", "رمز پيامك دوم"},
        {"sms_2_host", "آدرس سرويس پيامك دوم"}, {"SMS_Timeout_Seconds", "مهلت پاسخ سرويس پيامك (ثانيه)"},
        {"SMS_Yadavari_Dorei_Roze", "يادآوري دوره اي (روز)"}, {"SMS_Rezayat_Kari_Roze", "رضايت از كار (روز بعد)"},
        {"SMS_Rezayat_Kari_Roze_Har_Chand_Roze", "رضايت از كار هر چند روز يك بار"},
        {"Onvan_Sabet_SMS_Vaght_Farda", "عنوان ثابت پيامك وقت فردا"},
        {"Onvan_Sabet_SMS_Vaght_Emroz", "عنوان ثابت پيامك وقت امروز"},
        {"Tabrik_Tashkil_Parvandeh_text", "متن تبريك تشكيل پرونده"},
        {"SMS_name_afrad_zir_12_Sal", "متن تولد زير 12 سال"}, {"SMS_Yadavari_Dorei_text", "متن يادآوري دوره اي"},
        {"SMS_Rezayat_Kari_Roze_TEXT", "متن رضايت از كار"}, {"SMS_Operator", "وضعيت پيامك"},
        {"sms_bedehi_after_x_dey", "پيامك بدهي پس از چند روز"},
        {"sms_bedehi_bozorgtar_az_Y_after_x_dey_Mablaghesh", "حداقل مبلغ بدهي براي پيامك"},
        {"code_noa_pool", "واحد پول"}, {"sms_tashakor_az_tamas_shoma", "متن تشكر از تماس"},
        {"sms_talvalod_adalt", "متن تولد بزرگسال"},
        {"SMS_Vaght_Farda_Time_From", "پيامك وقت فردا از ساعت"}, {"SMS_Vaght_Farda_Time_To", "پيامك وقت فردا تا ساعت"},
        {"SMS_Vaght_Emroz_Time_From", "پيامك وقت امروز از ساعت"}, {"SMS_Vaght_Emroz_Time_To", "پيامك وقت امروز تا ساعت"},
        {"SMS_Tarikh_Tavalod_Time_From", "پيامك تولد از ساعت"}, {"SMS_Tarikh_Tavalod_Time_To", "پيامك تولد تا ساعت"},
        {"SMS_Auto_Send_Payment", "ارسال خودكار پيامك پرداخت"}, {"SMS_Auto_Send_Vaght_Farda", "ارسال خودكار وقت فردا"},
        {"SMS_Auto_Send_Vaght_Emroz", "ارسال خودكار وقت امروز"}, {"SMS_Tarikh_Tavalod", "پيامك تبريك تولد"},
        {"SMS_Sarjame_Payan_Shift", "پيامك سرجمع پايان شيفت"}, {"SMS_Karkerd_Diroz", "پيامك كاركرد ديروز"},
        {"SMS_Vaght_Dehi_Be_Pezeshk", "پيامك وقت دهي به پزشك"},
        {"SMS_Vaght_Dehi_Be_Pezeshk_Koli", "پيامك كلي وقتهاي فردا به پزشك"},
        {"adam_check_and_send_modir", "عدم ارسال بررسي به مدير"},
        {"SMS_Vaght_Dehi_Be_Pezeshk_Koli_Emroz", "پيامك كلي وقتهاي امروز به پزشك"},
        {"SMS_Vaght_Dehi_Be_Modir_Koli_Emroz", "پيامك كلي وقتهاي امروز به مدير"},
        {"SMS_Vaght_Dehi_Be_Modir_Koli_Farda", "پيامك كلي وقتهاي فردا به مدير"},
        {"SMS_tabrik_Tashkil_Parvandeh", "پيامك تبريك تشكيل پرونده"},
        {"SMS_Be_BadGholhay_Diroz", "پيامك به بدقولهاي ديروز"},
        {"SMS_name_bakhsh_Vaght_farda", "نام بخش در پيامك وقت فردا"},
        {"SMS_name_bakhsh_Vaght_emroz", "نام بخش در پيامك وقت امروز"},
        {"SMS_Yadavari_Dorei_Name_Bimar", "نام بيمار در يادآوري دوره اي"},
        {"SMS_Yadavari_Dorei_Name_Bimar_Ba_Pishvand", "نام بيمار با پيشوند در يادآوري"},
        {"SMS_Karkerd_Diroz_Baray_Har_Pezeshk", "كاركرد ديروز براي هر پزشك"},
        {"SMS_Karkerd_Diroz_Baray_Har_Pezeshk_To_Modir", "كاركرد ديروز هر پزشك به مدير"},
        {"SMS_Pardakh_Diroz_Baray_Har_Bimar", "پرداخت ديروز براي هر بيمار"},
        {"sms_cancel_vaght_be_bimar", "پيامك لغو وقت به بيمار"}, {"sms_cancel_vaght_be_pezeshk", "پيامك لغو وقت به پزشك"},
        {"sms_sarresid_check", "پيامك سررسيد چك"}, {"SMS_Shomare_Parvandeh", "شماره پرونده در پيامك"},
        // E-mail.
        {"Email_ID_Manager", "ايميل مدير"}, {"Email_ID_Sender", "ايميل فرستنده"}, {"Email_Pass_Sender", "رمز ايميل فرستنده"},
        {"Email_SMTP", "سرور SMTP"}, {"Email_Port", "پورت ايميل"}, {"Email_ID_Support", "ايميل پشتيباني"},
        {"Time_Shift_24_Email_Info", "ساعت شروع گزارش روزانه ايميل"},
        {"Time_Ersal_24_Email_Info_From", "ارسال گزارش روزانه از ساعت"},
        {"Time_Ersal_24_Email_Info_To", "ارسال گزارش روزانه تا ساعت"}, {"adam_ersal_email", "عدم ارسال ايميل"},
        {"Ersal_Email_Info_Date_Miladi", "تاريخ ميلادي در ايميل گزارش"}, {"link_search", "جستجوي ارتباط"},
        {"link_search_evrey_close", "جستجوي ارتباط در هر خروج"},
        {"email_after_backup_time_on_close", "ايميل پس از پشتيبان گيري در خروج"},
        // Referral credit and automatic codes.
        {"darsad_takhfif_etebari", "درصد تخفيف اعتباري"}, {"saghf_takhfif_etebari", "سقف تخفيف اعتباري"},
        {"code_darman_takhfif_etebari", "كد درمان تخفيف اعتباري"}, {"code_bimeh_takhfif_etebari", "كد بيمه تخفيف اعتباري"},
        {"code_bakhsh_takhfif_etebari", "كد بخش تخفيف اعتباري"}, {"code_pezeshk_takhfif_etebari", "كد پزشك تخفيف اعتباري"},
        {"code_darman_daryaft_sandogh", "كد درمان دريافت صندوق"}, {"code_bakhsh_sandogh", "كد بخش صندوق"},
        {"active_takhfif_etebari", "فعال بودن تخفيف اعتباري"},
        {"takhfif_etebari_allow_with_Card", "تخفيف اعتباري فقط با كارت"},
        {"auto_save_takhfif_etebari", "ثبت خودكار تخفيف اعتباري"}, {"auto_code_morajeh", "كد مراجعه خودكار"},
        {"auto_code_noskheh", "كد نسخه خودكار"},
        // Fields of the admission window.
        {"show_tarikh", "تاريخ"}, {"show_pezeshk", "پزشك"}, {"show_r_pezeshk", "مبلغ پزشك"}, {"show_noskheh", "نسخه"},
        {"show_yaraneh", "يارانه"}, {"show_mokammel", "بيمه تكميلي"}, {"show_dastyar", "پرستار"},
        {"show_edit_user", "كاربر ويرايش"}, {"show_insert_user", "كاربر ثبت"}, {"show_shift", "شيفت"},
        {"show_btn_labratvar", "دكمه لابراتوار"}, {"show_zarib_k", "ضريب كا"}, {"Show_Tozihat", "توضيحات"},
        {"show_moaref", "معرف"}, {"show_elate_natije", "علت و نتيجه مراجعه"},
        {"show_multi_Select_darman", "انتخاب چند درمان"}, {"show_mablagh_on_paziresh", "مبالغ"},
        {"show_list_on_open_paziresh", "ليست هنگام باز شدن پذيرش"},
        {"show_Column_Bimar_tarikh_on_paziresh", "ستونهاي بيمار و تاريخ"},
        // Desk behaviour.
        {"active_virayesh_nobat", "ويرايش نوبت"}, {"Enable_tik_sh_bimeh_or_Kargozini", "انتخاب شماره بيمه يا كارگزيني"},
        {"Not_Finished_Defult_Morajeat", "درمان ناتمام پيش فرض"},
        {"dastebandi_pezeshk_bar_asas_bakhsh", "دسته بندي پزشكان بر اساس بخش"},
        {"sefer_shodan_saat_dar_paziresh", "صفر شدن ساعت در پذيرش"},
        {"search_bimar_first_code_meli", "جستجوي بيمار ابتدا با كد ملي"},
        {"search_darman_first_code_ertebat", "جستجوي درمان ابتدا با كد ارتباط"},
        {"show_Panel_aks_bimar_vaghtdehi", "عكس بيمار در وقت دهي"},
        {"show_Panel_Tozihat_vaghtdehi", "توضيحات در وقت دهي"}, {"show_Sh_Parvanedeh", "شماره پرونده"},
        {"print_ghabz_bimar", "چاپ قبض بيمار"}, {"print_ghabz_pezeshk", "چاپ نسخه پزشك"},
        {"print_takhfif_dar_ghabz", "چاپ تخفيف در قبض"}, {"show_bimeh_ghabz", "بيمه در قبض"},
        {"show_bakhsh_ghabz", "بخش در قبض"}, {"show_dastyar_ghabz", "پرستار در قبض"}, {"nobat_on_bakhsh", "نوبت بر اساس بخش"},
        {"show_noa_pay_ghabz", "نوع پرداخت در قبض"}, {"show_mabeh_ghabz", "مابه التفاوت در قبض"},
        {"show_bedehi_ghabz", "بدهي در قبض"}, {"print_ghabz_small", "قبض كوچك"}, {"sabte_auto_noskheh", "ثبت خودكار نسخه"},
        {"Show_Arm_on_Ghabz", "آرم در قبض"}, {"chap_saat_ghabz_paziresh", "چاپ ساعت در قبض"},
        {"backup_on_exit", "پشتيبان گيري هنگام خروج"}, {"tel_bimar_onsave", "الزام تلفن بيمار"},
        {"auto_bring_morajat_bimar", "نمايش خودكار مراجعات بيمار"}, {"auto_calculate_mandeh", "محاسبه خودكار مانده"},
        {"show_daro_Paziresh", "دارو در پذيرش"}, {"bimar_sarpaei", "بيمار سرپايي"},
        {"ziro_for_r_bes", "پرداختي صفر در پذيرش"}, {"show_only_Active_Pezeshk", "فقط پزشكان فعال"},
        {"select_Pezeshk_be_Nobat", "انتخاب پزشك به نوبت"}, {"alarm_hade_taghaza_anbar", "هشدار حد تقاضاي انبار"},
        {"alarm_labratvar", "هشدار لابراتوار"}, {"vorod_check_paziresh", "ورود چك در پذيرش"},
        {"alarm_bad_ghol", "هشدار بدقول"}, {"alarm_bad_hesab", "هشدار بدحساب"},
        {"check_sharayet_bimeh", "بررسي شرايط بيمه"}, {"check_code_sharh_darman", "بررسي كد شرح درمان"},
        {"search_pezeshk_on_paziresh", "جستجوي پزشك در پذيرش"}, {"sabte_sarie_bimar", "ثبت سريع بيمار"},
        {"print_last_darman_ghabz_vaght", "چاپ آخرين درمان در قبض وقت"},
        {"update_list_bimaran_after_insert_morajeat", "بروز رساني ليست بيماران پس از پذيرش"},
        {"alarm_sar_resid_check", "هشدار سررسيد چك"}, {"Address_Mobil_Dar_Paziresh_Sari", "آدرس و همراه در پذيرش سريع"},
        {"sabte_sarie_visit_pezeshk", "ثبت سريع ويزيت پزشك"}, {"Alarm_Reminder", "هشدار يادآوري"},
        {"Sabte_Daem_Morajat_Gozashte", "ثبت دائم مراجعات گذشته"},
        {"Mandeh_Kol_Dar_Pardakhti_Paziresh", "مانده كل در پرداختي پذيرش"},
        // Menus and panels of the main window.
        {"show_bastari", "بستري"}, {"show_anbar", "انبار"}, {"show_mali", "مالي"}, {"show_labratvar", "لابراتوار"},
        {"show_tarhe_darman", "طرح درمان"}, {"show_Natije_Azmayesh", "نتيجه آزمايش"}, {"show_paziresh", "پذيرش"},
        {"show_vaght_dehi", "وقت دهي"}, {"show_in_Out", "ورود و خروج"}, {"show_tasavir_bank", "بانك تصاوير"},
        {"show_nameha_asnad", "نامه ها و اسناد"}, {"show_bimarestan", "بيمارستان"},
        {"show_gozareshat_bimeh", "گزارشات بيمه"}, {"show_tanzimat", "تنظيمات"}, {"show_sandogh_bimar", "صندوق بيمار"},
        {"show_sandogh_daryaft_pardakht", "صندوق دريافت و پرداخت"}, {"show_tarikhche_pezeshki", "تاريخچه پزشكي"},
        {"show_tasavir_bimar", "تصاوير بيمار"}, {"show_list_darmanha", "ليست درمانها"}, {"show_Foto_Terapi", "فتو تراپي"},
        {"show_menu_parvandeh", "منوي پرونده"}, {"show_parvandeh_dijital", "پرونده ديجيتال"},
        {"show_menu_bimaran", "منوي بيماران"}, {"show_menu_darokhaneh", "منوي داروخانه"},
        {"show_menu_Parvande_Bimar", "منوي پرونده بيمار"}, {"show_menu_Sayer_Amaliat", "منوي ساير عمليات"},
        {"show_Panel_Right_MainForm", "پانل سمت راست"},
        // Other switches.
        {"adam_pardakhti_dar_entekhab_chantaei", "عدم پرداختي در انتخاب چندتايي"},
        {"message_for_users", "پيام بين كاربران"}, {"bimar_sarpaei_with_code_bimar", "بيمار سرپايي با كد بيمار"},
        {"code_moaref_not_null", "الزام معرف"}, {"On_ApplicationEventsException_Exit", "خروج هنگام خطاي برنامه"},
        {"Show_Application_Error", "نمايش خطاهاي برنامه"},
        {"yek_nobat_dar_roz_baray_yek_bimar", "يك نوبت در روز براي هر بيمار"},
    };
    // Hands out a reference to the one shared table, so a lookup doesn't copy the whole hash. The
    // reference remains valid after the function returns because the table has static storage; a
    // plain local here would leave the caller with a dangling reference. It is const, so callers
    // can read but not add entries at run time, and new captions belong in the initializer above.
    // A QHash has no defined order, so the sequence of the entries above can't be used to arrange
    // settings on a page.
    return c;
}
}  // namespace

// Picks the caption in two steps, with the table above taking precedence over the display module.
// "Email_Port", for example, is found in the table and gives "پورت ايميل" without the display
// module being asked. A column that isn't in the table is passed on with its spelling unchanged.
// An entry added above therefore hides whatever the display module has for the same column, and
// removing that entry brings the display module's caption back. The result is returned by value,
// so the caller may keep or change it without affecting the table.
QString defaultCaption(const QString& column) {
    // value() returns a default-constructed, empty QString when the key is missing, and it doesn't
    // insert anything, which lets it work on the const table. No separate contains() call is
    // needed, since the empty result already signals a miss. The match is exact: "SMS_Password"
    // finds its caption, but "sms_password" would count as missing and go to the fallback. The
    // local holds its own QString, which shares the text with the table until one of them changes,
    // so taking it is cheap even for long captions.
    const QString c = captions().value(column);
    // isEmpty() is true both for a missing key and for an entry whose text is empty, so listing a
    // column above with an empty caption has the same effect as leaving it out. A caption made of
    // a space isn't empty and would be returned as it stands. For "code_noa_pool" the table's
    // "واحد پول" is returned directly. When the fallback is used, its answer goes to the caller
    // unchecked, so this line by itself doesn't promise a non-empty caption for an unknown column.
    return c.isEmpty() ? display::columnCaption(column) : c;
}

}  // namespace clinic::settingswindow
