#include "core/app/MenuCatalog.h"
#include "core/auth/NoRight.h"
#include "core/module/Registry.h"

#include <QHash>

namespace clinic::menucatalog {

namespace {

using O = Opening;
const QString kNoRight = clinic::noRightText();

// One item: place, name, caption, shortcut, right, refusal, opening, window, flag.
CatalogEntry item(const char* place, const char* name, const QString& caption, const char* shortcut,
                  const char* right, const QString& refusal, Opening opening, const char* window = "",
                  const char* flag = "") {
    CatalogEntry e;
    e.place = QString::fromLatin1(place);
    e.objectName = QString::fromLatin1(name);
    e.caption = caption;
    if (*shortcut) e.shortcut = QKeySequence(QString::fromLatin1(shortcut));
    e.right = QString::fromLatin1(right);
    e.refusal = refusal.isEmpty() && !e.right.isEmpty() ? kNoRight : refusal;
    e.opening = opening;
    e.window = QString::fromLatin1(window);
    e.flag = QString::fromLatin1(flag);
    return e;
}
CatalogEntry hidden(CatalogEntry e) { e.hidden = true; return e; }
CatalogEntry silent(CatalogEntry e) { e.silent = true; return e; }
CatalogEntry with(CatalogEntry e, std::vector<HandOver> h) { e.handOver = std::move(h); return e; }
// A button: caption, hint (empty: the caption), and the entry it repeats or its own command.
CatalogEntry button(const char* panel, const char* name, const QString& caption, const QString& hint,
                    Opening opening, const char* target) {
    CatalogEntry e = item(panel, name, caption, "", "", {}, opening, target);
    e.hint = hint.isEmpty() ? caption : hint;
    return e;
}

// A warehouse document of one kind: the one window TF_Anbar (the kind decides the direction).
CatalogEntry warehouseDocument(const char* name, const QString& caption, int kind) {
    return with(item(menus::Warehouse, name, caption, "", "AB_View_Anbar", {}, O::Modal, "TF_Anbar"),
                {{handover::Code_Noa_Anbar_Jari, kind}});
}

std::vector<CatalogEntry> build() {
    std::vector<CatalogEntry> v;
    // File menu.
    const char* F = menus::File;
    v.push_back(item(F, "N_Paziresh", QStringLiteral("     پذيرش   "), "", "show_paziresh", kNoRight, O::SingleInstance,
                     "TF_Paziresh", "Open_F_Paziresh"));
    v.push_back(item(F, "N_Vaght_Dehi", QStringLiteral("       وقت دهي      "), "", "", {}, O::SingleInstance,
                     "TF_Vaght_Dehi", "Open_F_Vaght_Dehi"));
    v.push_back(item(F, "N_Tarhe_Dandan", QStringLiteral("     طرح درمان دندانپزشکی"), "", "ab_view_tarhe_darman",
                     QStringLiteral(" عدم مجوز نمایش  طرح درمان "), O::SingleInstance, "TF_Tarhe_Dandan", "Open_F_Tarhe_Dandan"));
    v.push_back(item(F, "N_Tarhe_Darman", QStringLiteral("     طرح درمان"), "", "", {}, O::SingleInstance, "TF_tarhe_darman",
                     "Open_F_tarhe_darman"));
    v.push_back(item(F, "N_Chaeckup", QStringLiteral("         معاینه        "), "", "", {}, O::SingleInstance, "TF_checkup",
                     "Open_F_checkup"));
    v.push_back(item(F, "N_Vaghtha_Namayesh", QStringLiteral("    نمايش وقتها "), "", "", {}, O::Modal, "TF_Vaght_Namayesh"));
    v.push_back(item(F, "N_Pezeshk_khanevadeh", QStringLiteral("     پرونده پزشكي      "), "", "", {}, O::Modal,
                     "TF_Parvande_Bimar"));
    v.push_back(item(F, "N_Parvandeh_Dijital", QStringLiteral("    پرونده ديجيتال"), "", "", {}, O::SingleInstance,
                     "TF_Ghalam_Noori", "Open_F_Ghalam_Noori"));
    v.push_back(item(F, "N_Darokhaneh", QStringLiteral("    داروخانه"), "", "", {}, O::Modal, "TF_Darokhaneh"));
    v.push_back(item(F, "N_Azmayeshgah", QStringLiteral("    پذيرش سريع"), "", "", {}, O::Modal, "TF_Azmayeshgah"));
    v.push_back(item(F, "N_Natije_Azmayesh", QStringLiteral("     نتيجه آزمايش"), "", "", {}, O::Modal, "TF_Natije_Azmayesh"));
    v.push_back(item(F, "N_List_Kar", QStringLiteral("    ليست كار"), "", "", {}, O::Modal, "TF_List_kar_azmayeshgah"));
    v.push_back(item(F, "N_labratvar", QStringLiteral("          لابراتوار"), "", "", {}, O::Modal, "TF_labratvar"));
    v.push_back(item(F, "N_Tasavir_Bank_Etelaati", QStringLiteral("     تصاوير بانك  "), "", "ab_view_image", kNoRight,
                     O::SingleInstance, "TF_Bimaran_Image", "Open_F_Bimaran_Image"));
    v.push_back(item(F, "N_Nameha_Asnad", QStringLiteral("    نامه ها ، مكاتبات و اسناد     "), "", "", {}, O::Modal,
                     "TF_Nameha"));
    v.push_back(item(F, "N_In_Out", QStringLiteral("      ورود و خروج "), "", "ab_view_in_out", kNoRight, O::Modal,
                     "TF_Vorod_Va_Khoroj"));
    v.push_back(silent(item(F, "N_Sandogh_Daryaft_Az_Bimar", QStringLiteral("    صندوق دريافت     "), "",
                            "ab_view_sandogh_daryaft_az_bimar", {}, O::SingleInstance, "TF_Sandogh", "Open_F_Sandogh")));
    v.push_back(item(F, "N_Picture_Bimar", QStringLiteral("        تصاوير بيمار"), "", "", {}, O::Modal, "TF_Picture_Bimar"));
    v.push_back(item(F, "N_Tarikhche_Pezeshki", QStringLiteral("       تاريخچه پزشكي"), "", "AB_view_tarikhche", kNoRight,
                     O::SingleInstance, "TF_Tarikhche_Pezeshki", "Open_F_Tarikhche_Pezeshki"));
    v.push_back(item(F, "N_List_Darmanha", QStringLiteral("     ليست درمانها    "), "", "", {}, O::Modal, "TF_Select_Darman"));
    // The registry opens as the list when no patient is handed over.
    v.push_back(with(item(F, "N_menu_Bimaran", QStringLiteral("     بيماران     "), "", "", {}, O::Modal, "TF_Bimaran"),
                     {{"Code_Bimar_Entekhabi", 0}}));
    v.push_back(item(F, "N_Ashkhas_Va_Moshtarian", QStringLiteral("     اشخاص        "), "", "AB_view_moshtari", kNoRight,
                     O::SingleInstance, "TF_Moshtari", "Open_F_Moshtari"));
    v.push_back(item(F, "N_Sandogh_Daryaft_va_Pardakht", QStringLiteral("     صندوق پرداخت و دريافت    "), "",
                     "ab_view_sandogh_pardakh_daryaft", QStringLiteral("       عدم مجوز      "), O::Modal, "TF_Hesab_Sandogh"));
    v.push_back(hidden(item(F, "N1", QStringLiteral("    تسویه پذیرش"), "", "", {}, O::Modal, "TF_Tasvieh_Morajeat")));
    v.push_back(item(F, "N_Link_Hesabdari", QStringLiteral("      لینک حسابداری"), "", "", {}, O::ModalMaximised,
                     "TF_Link_Hesabdari"));
    // Shown only to users with the right (post-login visibility); refused quietly otherwise.
    v.push_back(silent(item(F, "N_Examination", QStringLiteral("    Examination"), "", "ab_view_Examination", {},
                            O::SingleInstance, "TF_Examination", "Open_F_Examination")));

    // Warehouse menu, in the menu's own order.
    const char* W = menus::Warehouse;
    v.push_back(warehouseDocument("N_Vorod_Kala_Anbar", QStringLiteral("     ورود - خرید"), 1));
    v.push_back(warehouseDocument("N_Khoroj_Kala_Anbar", QStringLiteral("     خروج  - فروش     "), 2));
    v.push_back(warehouseDocument("N3", QStringLiteral("     موجودي اول دوره"), 3));
    v.push_back(item(W, "N_Kardex_Kala_Anbar", QStringLiteral("       كاردكس  كالا  "), "Alt+K", "AB_View_Anbar", kNoRight,
                     O::Modal, "TF_Kardex_Kala"));
    v.push_back(item(W, "N_Tarif_Kala_Anbar", QStringLiteral("     تعريف كالا"), "", "AB_View_Anbar", QStringLiteral("عدم مجوز "),
                     O::Modal, "TF_Kala"));
    v.push_back(item(W, "N4", QStringLiteral("    طرف حسابها     "), "", "AB_view_moshtari", QStringLiteral("    عدم مجوز     "),
                     O::SingleInstance, "TF_Moshtari", "Open_F_Moshtari"));
    v.push_back(item(W, "N_Vorod_Daro", QStringLiteral(" انبارک  ورود  مصرفي"), "Alt+V", "AB_View_Anbar", kNoRight, O::Modal,
                     "TForm_Vorod_Daro"));
    v.push_back(item(W, "N_Mojodi_Daro", QStringLiteral(" انبارک  موجودي  مصرفي"), "Alt+M", "AB_View_Anbar", kNoRight, O::Modal,
                     "TForm_Mojodi_Daro"));
    v.push_back(item(W, "N_Kardex_daro_Paziresh", QStringLiteral(" انبارک  كاردكس  مصرفي"), "", "", {}, O::Modal,
                     "TF_kardex_daro"));
    v.push_back(item(W, "N_Foto_Terapi", QStringLiteral("فتو تراپي"), "", "", {}, O::Modal, "TF_Foto_Terapi"));
    v.push_back(warehouseDocument("N_Havale_Vorod", QStringLiteral("    حواله ورود"), 4));
    v.push_back(warehouseDocument("N_Havale_Khoroj", QStringLiteral("    حواله خروج"), 5));
    v.push_back(warehouseDocument("N_Resid_Amani", QStringLiteral("     رسید امانی"), 6));
    v.push_back(warehouseDocument("N_Khoroj_Amani", QStringLiteral("     خروج امانی"), 7));
    v.push_back(warehouseDocument("N_Pish_Factor_Forosh", QStringLiteral("     پیش فاکتور فروش"), 8));
    v.push_back(item(W, "N_Gozareshat_Anbar", QStringLiteral("    گزارشات "), "", "", {}, O::Modal, "TF_Gozareshat_Anbar"));
    v.push_back(item(W, "N_Link_Hesabdari_2", QStringLiteral("  لینک حسابداری"), "", "", {}, O::ModalMaximised,
                     "TF_Link_Hesabdari"));

    // Finance menu.
    const char* M = menus::Finance;
    v.push_back(item(M, "N_Pardakht_Bedehkar", QStringLiteral("     پرداخت = بدهكار كردن"), "", "AB_Hesabdari", kNoRight,
                     O::DebitThenCredit, "TF_Bed_Bes"));
    v.push_back(with(item(M, "N_Daryaft_Bestankar_Kardan", QStringLiteral("     دريافت = بستانكار كردن"), "", "AB_Hesabdari",
                          kNoRight, O::Modal, "TF_Bed_Bes"),
                     {{handover::Bed_Bes_Bedehkar, false}}));
    v.push_back(item(M, "N_Gozaresh_List_Hesab", QStringLiteral("      گزارش ليست حساب مشتري   "), "", "AB_Hesabdari", kNoRight,
                     O::PartyStatement, "TF_Moshtari_Kholase"));
    v.push_back(item(M, "N_Gozaresh_Karkerd", QStringLiteral("      گزارش كاركرد ريز كل حسابها"), "", "AB_Hesabdari", kNoRight,
                     O::ModalMaximised, "TF_Karkerd_Hesab"));
    v.push_back(with(item(M, "N_Bedehkaran", QStringLiteral("    بدهكاران "), "", "ab_view_hesab", kNoRight, O::Modal,
                          "TF_Bedehkaran"),
                     {{handover::Tag_F_Bedehkaran, 0}}));
    v.push_back(with(item(M, "N_Bestankaran", QStringLiteral("    بستانكاران"), "", "ab_view_hesab", kNoRight, O::Modal,
                          "TF_Bedehkaran"),
                     {{handover::Tag_F_Bedehkaran, 10}}));
    v.push_back(hidden(item(M, "N6", QStringLiteral("      سود و زيان كاركرد"), "", "", {}, O::ComingSoon)));
    v.push_back(item(M, "N_Daftar_Check", QStringLiteral("    دفتر چك"), "", "", {}, O::Modal, "TF_cheque"));
    v.push_back(item(M, "N_List_Variz_Be_Hesab_Banki", QStringLiteral("    ليست واريز به حساب بانكي"), "", "", {}, O::Modal,
                     "TF_Variz_Be_Hesab_Banki"));

    // Reports menu.
    const char* R = menus::Reports;
    v.push_back(silent(item(R, "N_All_R_O", QStringLiteral("گزارش کلی"), "", "ab_veiw_R_O_with_user_permission", {},
                            O::Registered)));
    v.push_back(item(R, "N_Gozareshat_Bimeh", QStringLiteral("گزارش بیمه"), "", "ab_view_disk_bimeh", kNoRight,
                     O::SingleInstance, "TF_Disk_Bimeh_Khadamt", "Open_F_Disk_Bimeh_Khadamt"));
    v.push_back(item(R, "N_Moarefi_Nameha", QStringLiteral(" معرفي نامه ها"), "", "", {}, O::Modal, "TF_List_Moarefiha"));

    // Hospital menu.
    const char* H = menus::Hospital;
    v.push_back(item(H, "N_Sorat_Hesab_Bimarestan", QStringLiteral("صورتحساب بيمارستان        "), "", "", {}, O::SingleInstance,
                     "TF_sorat_hesabe_bimarestan", "Open_F_sorat_hesabe_bimarestan"));
    v.push_back(item(H, "N_bastari_bimarestan", QStringLiteral(" بستري"), "",
                     "AB_View_bastari|AB_Del_Bastari|AB_edit_bastari|AB_Insert_bastari", kNoRight, O::Modal, "TF_Bastari"));

    // Settings menu. The settings window's registration shows its two warnings first.
    const char* S = menus::Settings;
    v.push_back(item(S, "N_Tanzimat_Asli_Barname", QStringLiteral("تنظيمات اصلي برنامه"), "Alt+T", "admin",
                     QStringLiteral("     عدم مجوز         "), O::Registered));
    v.push_back(item(S, "N_Tarif_Darmanha", QStringLiteral("تعريف درمانها"), "", "AB_Tarif_Darman",
                     QStringLiteral("         عدم مجوز        "), O::Modal, "TF_Tarif_Darman"));
    v.push_back(silent(item(S, "N_Tarif_karbaran", QStringLiteral("تعريف كاربران"), "Alt+U", "admin", {}, O::Registered)));
    v.push_back(item(S, "N_Tarif_Sarie_Pezeshkan", QStringLiteral("تعريف سريع پزشكان"), "", "", {}, O::Modal, "TF_Tarif_Pezeshk"));
    v.push_back(item(S, "N_Tarif_Tarefehay_Labratvar", QStringLiteral("تعريف تعرفه هاي لابراتوار"), "", "", {}, O::Modal,
                     "TF_Tarif_Tarefeh_Labratvar"));
    v.push_back(item(S, "N_Tarif_List_Code_Ertebat", QStringLiteral("تعريف كد ارتباط مصرفي ها"), "", "", {}, O::Modal,
                     "TF_List_Code_Ertebat"));
    v.push_back(item(S, "N_Tarif_Natayej_Azmayeshat_Baray_Code_Ertebat", QStringLiteral("تعريف نتايج نرمال آزمايشات   "), "",
                     "AB_Tanzimat", kNoRight, O::Modal, "TF_Tarif_Natayej_Azmayesh"));
    v.push_back(item(S, "N_Tarif_Test_Azmayeshat", QStringLiteral("تعريف تست آزمايشات"), "", "AB_Tanzimat", kNoRight, O::Modal,
                     "TF_Tarif_Test_Azmayeshat"));
    v.push_back(item(S, "N_Tarif_Nobat_Dehi_Pezeshkan", QStringLiteral("تعريف نوبت دهي پزشكان    "), "", "", {}, O::Modal,
                     "TF_Nobat_Pezeshkan"));
    v.push_back(item(S, "N_Tanzimat_Tarikhche_Pezeshki", QStringLiteral("تنظيمات تاريخچه پزشكي"), "", "admin", kNoRight, O::Modal,
                     "TF_Tanzimat_Tarikhche"));
    v.push_back(item(S, "N_Tanzimat_Bastari", QStringLiteral("تنظيمات بستري"), "", "", {}, O::Modal, "TF_Tanzimat_Bastari"));

    // Other operations menu.
    const char* X = menus::Other;
    v.push_back(item(X, "N_bimeh_salamat_iranian", QStringLiteral("بیمه سلامت ایرانیان"), "", "", {}, O::Registered));
    v.push_back(item(X, "DynamicsOperation1", "Dynamics Operation", "", "ab_run_Dynamics_Operation",
                     "No permission ab_run_Dynamics_Operation   ", O::Modal, "TDynamics_Operation_F"));
    v.push_back(item(X, "N_List_Auto_send_sms", "Auto Send SMS   ", "", "", {}, O::Modal, "TF_List_Auto_SMS"));
    // Sending or receiving messages opens the window; each of its commands asks for its own right.
    v.push_back(item(X, "N_SMS", "SMS    ", "", "ab_send_sms|ab_Recive_SMS", kNoRight, O::Modal, "TF_MainTSMS"));
    v.push_back(item(X, "N_Reminder", "Reminder", "", "", {}, O::Modal, "TF_Reminder"));
    v.push_back(item(X, "CallerID1", "Caller ID     ", "", "ab_CallerID", kNoRight, O::SingleInstance, "TF_CallerID",
                     "Open_F_CallerID"));
    v.push_back(item(X, "FingerPrintScanner1", "Finger Print Scanner", "", "", {}, O::SingleInstance, "TF_BioMini_Finger",
                     "Open_F_BioMini_Finger"));
    v.push_back(item(X, "Send_Email", "Email", "", "", {}, O::Modal, "TMailerForm"));
    v.push_back(item(X, "PhoneBook1", "Phone Book", "", "AB_view_moshtari", kNoRight, O::SingleInstance, "TF_Moshtari",
                     "Open_F_Moshtari"));
    v.push_back(item(X, "Backup_Email", "Backup  Email     ", "", "", {}, O::Registered));
    v.push_back(item(X, "N_Backup", "Backup      ", "", "AB_BackUp", QStringLiteral(" عدم مجوز پشتيباني اطلاعات "),
                     O::Registered));
    v.push_back(item(X, "N_Restore", "Restore    ", "", "AB_Restore", QStringLiteral("عدم مجوز بازيابي اطلاعات"), O::Registered));
    v.push_back(item(X, "Help", "Help", "", "", {}, O::ModalMaximised, "TF_Movie_Help"));
    v.push_back(item(X, "N_About", "About      ", "", "", {}, O::Modal, "TF_About"));
    v.push_back(item(X, "Exit1", "Exit", "", "", {}, O::Own, own::Exit));
    v.push_back(hidden(item(X, "N_Del_Backup_Device", QStringLiteral("    حذف متعلقات پشتيباني"), "", "admin", kNoRight,
                            O::Registered)));
    v.push_back(hidden(item(X, "N_List_Del_Edit", QStringLiteral("   ليست حذف و ويرايش"), "Ctrl+Shift+Space",
                            "ab_bazresi_list_del_edit_paziresh", kNoRight, O::Registered)));
    v.push_back(hidden(item(X, "N_Lock_Program", QStringLiteral("قفل برنامه"), "Alt+.", "", {}, O::Own, own::Lock)));
    // The messages between users: no menu item, only the toolbar and panel buttons.
    v.push_back(hidden(item("", "TF_message", QStringLiteral("پیام دهی"), "", "", {}, O::SingleInstance, "TF_message",
                            "Open_F_message")));

    // Right-hand toolbar.
    const char* PR = PanelRight;
    v.push_back(button(PR, "SB_Parvandeh", QStringLiteral("پرونده"), {}, O::As, "N_menu_Bimaran"));
    // Asks as the left panel's Exit does: one slip of the mouse must not end a receptionist's work.
    v.push_back(button(PR, "SB_Exit", QStringLiteral("خروج"), {}, O::Own, own::ExitAsked));
    v.push_back(button(PR, "SB_Vaght_Dehi", QStringLiteral("نوبت "), {}, O::As, "N_Vaght_Dehi"));
    v.push_back(button(PR, "SB_Paziresh", QStringLiteral("پذیرش"), {}, O::As, "N_Paziresh"));
    v.push_back(button(PR, "SB_Backup", QStringLiteral("پشتیبانی"), {}, O::As, "N_Backup"));
    v.push_back(button(PR, "SB_Restore", QStringLiteral("بازیابی"), {}, O::As, "N_Restore"));
    v.push_back(button(PR, "SB_Bimeh", QStringLiteral("بیمه"), {}, O::As, "N_Gozareshat_Bimeh"));
    v.push_back(button(PR, "SB_About", QStringLiteral("درباره"), {}, O::As, "N_About"));
    v.push_back(button(PR, "SB_CallerID", QStringLiteral("کالر ای دی"), {}, O::As, "CallerID1"));
    v.push_back(button(PR, "SB_Bimarestan", QStringLiteral("بیمارستان"), {}, O::As, "N_Sorat_Hesab_Bimarestan"));
    v.push_back(button(PR, "SB_Asnad", QStringLiteral("اسناد"), QStringLiteral("بانک تصاویر"), O::As, "N_Tasavir_Bank_Etelaati"));
    v.push_back(button(PR, "SB_Ghalam_Noori", QStringLiteral("قلم نوری"), {}, O::As, "N_Parvandeh_Dijital"));
    v.push_back(button(PR, "SpeedButton3", QStringLiteral("پیام دهی"), {}, O::As, "TF_message"));

    // Left-hand panel.
    const char* PL = PanelLeft;
    v.push_back(button(PL, "BB_Auto_Send_SMS", "SMS", QStringLiteral("سوئيچ ارسال اتوماتيك"), O::Own, own::SmsSwitch));
    v.push_back(button(PL, "BB_Check_Alarm", "Che", QStringLiteral("سر رسيد چك"), O::As, "N_Daftar_Check"));
    v.push_back(button(PL, "BB_Reminder_Alarm", "Rem", QStringLiteral("سررسيد يادآوري"), O::As, "N_Reminder"));
    v.push_back(button(PL, "BB_Phone_Book", "Pho", QStringLiteral("دفترچه تلفن"), O::As, "PhoneBook1"));
    v.push_back(button(PL, "BB_In_Out_Person", "InOut", QStringLiteral("ورود و خروج"), O::As, "N_In_Out"));
    v.push_back(button(PL, "BB_Pezeshk_Khanevadeh", "Par", QStringLiteral("پرونده پزشكي"), O::As, "N_Pezeshk_khanevadeh"));
    v.push_back(button(PL, "BB_Letter", "Let", QStringLiteral("نامه ها مكاتبات و اسناد"), O::As, "N_Nameha_Asnad"));
    v.push_back(button(PL, "BB_Send_Email", "Mail", QStringLiteral("ارسال ايميل"), O::As, "Send_Email"));
    v.push_back(button(PL, "BB_Lock_Program", "lock", QStringLiteral("قفل برنامه  ( Alt+. )"), O::Own, own::Lock));
    v.push_back(button(PL, "BB_Exit", "Exit", QStringLiteral("خروج از برنامه"), O::Own, own::ExitConfirm));
    v.push_back(button(PL, "BB_MSG", "MSG", QStringLiteral("پیامک بین کاربران برنامه"), O::As, "TF_message"));
    // The refresh button has only a hint and a picture.
    v.push_back(button(PL, "BB_Refresh", "", QStringLiteral("Refresh بروز رسانی"), O::Own, own::Refresh));
    v.push_back(button(PL, "BitBtn1", "link", {}, O::ImagingLink, ""));
    return v;
}

}  // namespace

const std::vector<TopMenu>& topMenus() {
    static const std::vector<TopMenu> m = {
        {menus::File, QStringLiteral("    پرونده   ")},
        {menus::Warehouse, QStringLiteral("  سيستم جامع انبارداري   ")},
        {menus::Finance, QStringLiteral("  امور مالي   ")},
        {menus::Reports, QStringLiteral("     گزارشات      ")},
        {menus::Hospital, QStringLiteral("   بيمارستان   ")},
        {menus::Settings, QStringLiteral("     تنظيمات     ")},
        {menus::Other, QStringLiteral("     ساير عمليات   ")},
    };
    return m;
}

const std::vector<CatalogEntry>& entries() {
    static const std::vector<CatalogEntry> v = build();
    return v;
}

const CatalogEntry* find(const QString& objectName) {
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto& v = entries();
        for (int i = 0; i < int(v.size()); ++i) h.insert(v[i].objectName, i);
        return h;
    }();
    const auto it = index.constFind(objectName);
    return it == index.cend() ? nullptr : &entries()[*it];
}

QString defaultRefusal() { return kNoRight; }

}  // namespace clinic::menucatalog
