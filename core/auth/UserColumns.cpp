#include "core/auth/UserColumns.h"
#include "core/auth/RightHints.h"

#include <QHash>

namespace clinic::users {

namespace {
constexpr ColumnKind F = ColumnKind::Flag;
constexpr ColumnKind I = ColumnKind::Integer;
constexpr ColumnKind T = ColumnKind::Text;
}  // namespace

const std::vector<UserColumn>& loginColumns() {
    static const std::vector<UserColumn> cols = {
        {"admin", F}, {"ab_sabt_daem_darman", F}, {"ab_bargasht_sabt_daem_darman", F},
        {"AB_Insert_Darman", F}, {"AB_Edit_Darman", F}, {"AB_Delete_Darman", F}, {"AB_Report_darman", F},
        {"ab_del_darman_users", F}, {"ab_edit_darman_users", F}, {"AB_Print", F}, {"AB_Restore", F},
        {"AB_BackUp", F}, {"AB_Edit_Bimar", F}, {"AB_Del_Vaght", F}, {"AB_Insert_Vaght", F},
        {"AB_Edit_Vaght", F}, {"AB_Tanzimat", F}, {"AB_Edit_Price", F}, {"AB_Edit_tarikhche", F},
        {"AB_view_tarikhche", F}, {"AB_View_Anbar", F}, {"AB_Edit_Anbar", F}, {"AB_Insert_Anbar", F},
        {"AB_Del_Anbar", F}, {"AB_insert_hesab", F}, {"AB_del_hesab", F}, {"AB_edit_hesab", F},
        {"AB_sabate_sanad_anbar", F}, {"AB_insert_moshtari", F}, {"AB_del_moshtari", F},
        {"AB_edit_moshtari", F}, {"AB_view_moshtari", F}, {"AB_Hesabdari", F}, {"AB_Edaree", F},
        {"ab_view_hesab", F}, {"ab_insert_noskheh", F}, {"ab_del_noskheh", F}, {"ab_edit_noskheh", F},
        {"ab_tanzimat_vaght", F}, {"ab_view_disk_bimeh", F}, {"ab_insert_bimar", F},
        {"ab_insert_bimar_kholase", F}, {"AB_Tarif_Darman", F}, {"AB_Tarif_pezeshk", F},
        {"AB_Insert_bastari", F}, {"AB_edit_bastari", F}, {"AB_Del_Bastari", F}, {"AB_View_bastari", F},
        {"ab_view_labratvar", F}, {"ab_insert_labratvar", F}, {"ab_edit_labratvar", F},
        {"ab_del_labratvar", F}, {"ab_insert_in_out", F}, {"ab_edit_in_out", F}, {"ab_del_in_out", F},
        {"ab_report_in_out", F}, {"ab_Edit_Pezeshk_Be_Nobat", F}, {"ab_view_Moarefi", F},
        {"ab_insert_Moarefi", F}, {"ab_edit_Moarefi", F}, {"ab_del_Moarefi", F}, {"ab_view_image", F},
        {"ab_insert_image", F}, {"ab_del_image", F}, {"ab_edit_image", F}, {"ab_report_image", F},
        {"ab_send_sms", F}, {"ab_Recive_SMS", F}, {"ab_report_cheque", F}, {"ab_insert_cheque", F},
        {"ab_edit_cheque", F}, {"ab_del_cheque", F}, {"ab_insert_Variz_Be_Hesab", F},
        {"ab_edit_Variz_Be_Hesab", F}, {"ab_del_Variz_Be_Hesab", F}, {"ab_report_Variz_Be_Hesab", F},
        {"ab_edit_bad_hesab", F}, {"ab_edit_bad_ghol", F}, {"ab_tarif_tarefeh_labratvar", F},
        {"ab_insert_sorat_hesabe_bi", F}, {"ab_del_sorat_hesabe_bi", F}, {"ab_edit_sorat_hesabe_bi", F},
        {"ab_report_sorat_hesabe_bi", F}, {"ab_insert_nameh", F}, {"ab_del_nameh", F}, {"ab_edit_nameh", F},
        {"ab_report_nameh", F}, {"ab_view_tarhe_darman", F}, {"ab_insert_tarhe_darman", F},
        {"ab_del_tarhe_darman", F}, {"ab_edit_tarhe_darman", F}, {"ab_report_tarhe_darman", F},
        {"ab_Sabte_Daem_tarhe_darman", F}, {"ab_Done_tarhe_darman", F}, {"ab_edit_tarhe_darman_user", F},
        {"ab_del_tarhe_darman_user", F}, {"ab_view_natije_azmayesh", F}, {"ab_insert_natije_azmayesh", F},
        {"ab_del_natije_azmayesh", F}, {"ab_edit_natije_azmayesh", F}, {"ab_report_natije_azmayesh", F},
        {"ab_bazresi_list_del_edit_paziresh", F}, {"AB_view_sarjame_darman", F},
        {"AB_view_sarjame_darman_print", F}, {"ab_show_list_paziresh", F}, {"ab_print_tekrari_ghabz", F},
        {"ab_moshahede_alarm", F}, {"restricted_code_pezeshk", I}, {"restricted_code_user", I},
        {"restricted_code_bakhsh", I}, {"ab_esterdad_ghabz_paziresh", F}, {"restricted_to_tarikh", F},
        {"ab_view_sandogh_pardakh_daryaft", F}, {"ab_view_sandogh_daryaft_az_bimar", F},
        {"ab_Auto_Sabte_Sanade_Daramad_Paziresh", F}, {"ab_Auto_Sabte_Masraf_Daro_Dar_Anbar", F},
        {"ab_khali_kardan_vaght", F}, {"ab_sabt_daem_darman_after_print", F}, {"ab_Edit_r_mabeh", F},
        {"ab_Edit_r_takhfif", F}, {"ab_send_Auto_SMS", F}, {"ab_CallerID", F}, {"ab_view_in_out", F},
        {"ab_message", F}, {"ab_edit_r_bes", F}, {"mohasebe_mandeh_dar_khat_paziresh", F},
        {"Eijad_Etebar_Takhfif_Bimaran", F}, {"ab_del_all_noskheh", F}, {"ab_show_tarikh_paziresh", F},
        {"saghf_darsad_takhfif", I}, {"ab_alarm_print_paziresh", F}, {"ab_tarikh_kochektar", F},
        {"ab_del_sandogh", F}, {"ab_ebtal_noskheh", F}, {"show_paziresh_after_del_noskheh", F},
        {"restricted_code_bakhshha", T}, {"ab_edit_r_bimar", F}, {"ab_edit_r_bimeh", F},
        {"ab_edit_code_bimar_paziresh", F}, {"ab_edit_code_pezeshk_paziresh", F}, {"code_shobeh", I},
        {"ab_r_bimeh_tas", F}, {"ab_r_bed_tas", F}, {"ab_export_access", F}, {"ab_tekrar_vaght", F},
        {"show_paziresh", F}, {"ab_edit_active_bimar", F}, {"ab_edit_fastreport", F},
        {"ab_esterdad_paziresh_all", F}, {"ab_Not_Finished", F}, {"ab_view_tarhe_darman_s", F},
        {"ab_insert_tarhe_darman_s", F}, {"ab_del_tarhe_darman_s", F}, {"ab_edit_tarhe_darman_s", F},
        {"ab_report_tarhe_darman_s", F}, {"ab_taeid_tarhe_darman_s", F}, {"ab_b_taeid_tarhe_darman_s", F},
        {"ab_edit_mablagh_pos", F}, {"ab_report_bimaran", F}, {"ab_add_Examination", F},
        {"ab_del_Examination", F}, {"ab_edit_Examination", F}, {"ab_view_Examination", F},
        {"ab_rep_Examination", F}, {"ab_del_bimar", F}, {"ab_edit_bimar_manfi", F}, {"ab_odati", F},
        {"ab_mohasebe_porsant", F}, {"ab_edit_r_pezeshk", F}, {"ab_run_Dynamics_Operation", F},
        {"ab_veiw_R_O_with_user_permission", F}, {"restricted_code_anbarha", T},
    };
    return cols;
}

const QStringList& bulkColumns() {
    static const QStringList cols = {
        "admin", "ab_Send_SMS", "ab_Recive_SMS", "ab_sabt_daem_darman", "ab_bargasht_sabt_daem_darman",
        "ab_bazresi_list_del_edit_paziresh", "ab_tarif_darman", "ab_Edit_Pezeshk_Be_Nobat",
        "ab_tanzimat_vaght", "ab_tarif_tarefeh_labratvar", "ab_view_moshtari", "ab_tarif_pezeshk",
        "ab_insert_darman", "ab_edit_darman", "ab_delete_darman", "ab_report_darman", "ab_edit_darman_users",
        "ab_del_darman_users", "ab_print", "ab_backup", "ab_restore", "ab_edaree", "ab_hesabdari",
        "ab_Tanzimat", "ab_edit_vaght", "ab_insert_vaght", "ab_Del_vaght", "ab_edit_bimar", "ab_edit_price",
        "ab_edit_tarikhche", "ab_view_tarikhche", "ab_view_Anbar", "ab_del_anbar", "ab_edit_anbar",
        "ab_insert_anbar", "ab_insert_bimar", "ab_insert_bimar_kholase", "ab_view_sarjame_darman",
        "ab_view_sarjame_darman_print", "ab_show_list_paziresh", "ab_moshahede_alarm",
        "ab_sabate_sanad_anbar", "ab_view_hesab", "ab_insert_hesab", "ab_edit_hesab", "ab_del_hesab",
        "ab_insert_moshtari", "ab_edit_moshtari", "ab_del_moshtari", "ab_insert_noskheh", "ab_edit_noskheh",
        "ab_del_noskheh", "ab_view_disk_bimeh", "ab_Insert_bastari", "ab_edit_bastari", "ab_Del_Bastari",
        "ab_View_bastari", "ab_view_labratvar", "ab_insert_labratvar", "ab_edit_labratvar",
        "ab_del_labratvar", "ab_insert_in_out", "ab_edit_in_out", "ab_del_in_out", "ab_report_in_out",
        "ab_Insert_Moarefi", "ab_Del_Moarefi", "ab_edit_Moarefi", "ab_view_Moarefi", "ab_view_image",
        "ab_insert_image", "ab_del_image", "ab_edit_image", "ab_report_image", "ab_report_cheque",
        "ab_insert_cheque", "ab_edit_cheque", "ab_del_cheque", "ab_insert_Variz_Be_Hesab",
        "ab_edit_Variz_Be_Hesab", "ab_del_Variz_Be_Hesab", "ab_report_Variz_Be_Hesab", "ab_edit_bad_ghol",
        "ab_edit_bad_hesab", "ab_insert_sorat_hesabe_bi", "ab_del_sorat_hesabe_bi", "ab_edit_sorat_hesabe_bi",
        "ab_report_sorat_hesabe_bi", "ab_view_natije_azmayesh", "ab_insert_natije_azmayesh",
        "ab_edit_natije_azmayesh", "ab_del_natije_azmayesh", "ab_report_natije_azmayesh",
        "ab_view_tarhe_darman", "ab_insert_tarhe_darman", "ab_edit_tarhe_darman", "ab_del_tarhe_darman",
        "ab_report_tarhe_darman", "ab_insert_nameh", "ab_edit_nameh", "ab_del_nameh", "ab_report_nameh",
        "ab_print_tekrari_ghabz", "ab_esterdad_ghabz_paziresh", "restricted_to_tarikh",
        "ab_view_sandogh_pardakh_daryaft", "ab_view_sandogh_daryaft_az_bimar",
        "ab_Auto_Sabte_Sanade_Daramad_Paziresh", "ab_Auto_Sabte_Masraf_Daro_Dar_Anbar",
        "ab_khali_kardan_vaght", "ab_sabt_daem_darman_after_print", "ab_Edit_r_mabeh", "ab_Edit_r_takhfif",
        "ab_send_Auto_SMS", "ab_CallerID", "ab_view_in_out", "ab_message", "ab_edit_r_bes",
    };
    return cols;
}

const QStringList& presetColumns() {
    static const QStringList cols = {
        "ab_insert_darman", "ab_print", "ab_insert_vaght", "ab_view_tarikhche", "ab_insert_bimar",
        "ab_insert_bimar_kholase", "ab_show_list_paziresh", "ab_insert_moshtari", "ab_insert_noskheh",
        "ab_view_disk_bimeh", "ab_Insert_bastari", "ab_view_labratvar", "ab_insert_labratvar",
        "ab_Insert_Moarefi", "ab_view_image", "ab_insert_image", "ab_report_image", "ab_insert_cheque",
        "ab_insert_Variz_Be_Hesab", "ab_view_tarhe_darman", "ab_insert_tarhe_darman",
        "ab_report_tarhe_darman", "ab_insert_nameh", "ab_report_nameh", "ab_khali_kardan_vaght",
        "ab_CallerID", "ab_view_in_out", "ab_message",
    };
    return cols;
}
const QStringList& momentColumns() {
    static const QStringList cols = {"ab_code_movaghat_to_daem", "ab_code_daem_to_movaghat"};
    return cols;
}

const QStringList& allRightsExceptions() {
    static const QStringList cols = {"restricted_to_tarikh", "ab_sabt_daem_darman_after_print"};
    return cols;
}

ColumnKind kindOf(const QString& column) {
    static const QHash<QString, ColumnKind> kinds = [] {
        QHash<QString, ColumnKind> h;
        for (const UserColumn& c : loginColumns()) h.insert(c.name.toLower(), c.kind);
        return h;
    }();
    return kinds.value(column.toLower(), ColumnKind::Flag);
}

QStringList editorFlagColumns() {
    QStringList out;
    for (const UserColumn& c : loginColumns())
        if (c.kind == ColumnKind::Flag) out << c.name;
    out += momentColumns();
    return out;
}

namespace {
// Captions of the rights whose names do not speak for themselves.
const QHash<QString, QString>& explicitCaptions() {
    static const QHash<QString, QString> h = [] {
        const QList<QPair<QString, QString>> list = {
            {"admin", "مديريت"},
            {"ab_sabt_daem_darman", "ثبت دائم"},
            {"ab_bargasht_sabt_daem_darman", "برگشت از ثبت دائم"},
            {"ab_edit_darman_users", "ويرايش پذيرش كاربران"},
            {"ab_del_darman_users", "حذف پذيرش كاربران"},
            {"ab_edit_bimar", "ويرايش بيمار مثبت"},
            {"ab_edit_bimar_manfi", "ویرایش بیمار منفی"},
            {"ab_edit_price", "ويرايش تعرفه درمانها در هنگام پذيرش"},
            {"ab_view_anbar", "نمايش انبار - موجودي دارو - ورود دارو"},
            {"ab_sabate_sanad_anbar", "ثبت سند انبار"},
            {"ab_view_moshtari", "ديدن كامل مشخصات مشتري"},
            {"ab_hesabdari", "حسابداري"},
            {"ab_edaree", "اداري"},
            {"ab_tanzimat_vaght", "تنظيمات وقت دهي جهت تقويم كاري"},
            {"ab_view_disk_bimeh", "نمايش بيمه"},
            {"ab_insert_bimar_kholase", "اضافه بيمار خلاصه"},
            {"ab_edit_pezeshk_be_nobat", "ويرايش سيستم نوبت دهي پزشكان"},
            {"ab_edit_bad_ghol", "ويرايش فيلد بد قول بيمار"},
            {"ab_edit_bad_hesab", "ويرايش فيلد بدحساب بيمار"},
            {"ab_bazresi_list_del_edit_paziresh", "بازرسي ليست حذف و ويرايش پذيرش"},
            {"ab_view_sarjame_darman", "مشاهده سرجمع مبالغ پذيرش"},
            {"ab_view_sarjame_darman_print", "مشاهده سرجمع مبالغ پذيرش در چاپ"},
            {"ab_print_tekrari_ghabz", "چاپ تكراري قبض پذيرش"},
            {"ab_esterdad_ghabz_paziresh", "استرداد قبض"},
            {"ab_esterdad_paziresh_all", "استرداد قبض همه کاربران"},
            {"ab_auto_sabte_sanade_daramad_paziresh", "ثبت اتوماتيك درامد پذيرش در امور مالي"},
            {"ab_auto_sabte_masraf_daro_dar_anbar", "ثبت اتوماتيك مصرف دارو داروخانه در انبار"},
            {"ab_khali_kardan_vaght", "خالي كردن وقت"},
            {"ab_sabt_daem_darman_after_print", "ثبت دائم اتوماتيك "},
            {"ab_edit_r_mabeh", "ويرايش مابه التفاوت"},
            {"ab_edit_r_takhfif", "ويرايش تخفيف"},
            {"ab_edit_r_bes", "پرداختی"},
            {"ab_message", "پیام دهی داخلی"},
            {"ab_sabte_daem_tarhe_darman", "ثبت دائم طرح درمان"},
            {"ab_done_tarhe_darman", "انجام طرح داده شده"},
            {"ab_tarikh_kochektar", "تاریخ کوچکتر از تاریخ روز جهت ورود"},
            {"ab_r_bed_tas", "تسویه قابل پرداخت"},
            {"ab_r_bimeh_tas", "تسویه بیمه"},
            {"ab_export_access", "خروج به اکسس"},
            {"ab_tekrar_vaght", "تکرار وقت"},
            {"show_paziresh", "نمایش پذیرش"},
            {"ab_edit_active_bimar", "فعال کردن"},
            {"ab_not_finished", "ویرایش ناتمام"},
            {"ab_taeid_tarhe_darman_s", "تایید طرح"},
            {"ab_b_taeid_tarhe_darman_s", "برگشت تایید"},
            {"ab_edit_mablagh_pos", "ویرایش مبلغ پوز"},
            {"ab_odati", "عودتی"},
            {"ab_mohasebe_porsant", "محاسبه پورسانت"},
            {"ab_run_dynamics_operation", "عملیات داینامیک"},
            {"ab_veiw_r_o_with_user_permission", "مشاهد گزارش و عملیات با مجوز"},
            {"ab_show_tarikh_paziresh", "نمایش تاریخ "},
            {"ab_edit_fastreport", "fast report ویرایش"},
            // Rights and switches the editor shows under a composed caption of their own.
            {"ab_send_sms", "ارسال پیامک"},
            {"ab_recive_sms", "دریافت پیامک"},
            {"ab_send_auto_sms", "ارسال پیامک اتوماتیک"},
            {"ab_callerid", "نمایش شماره تماس گیرنده"},
            {"ab_moshahede_alarm", "مشاهده آلارمها"},
            {"ab_backup", "پشتیبان گیری"},
            {"ab_restore", "بازیابی پشتیبان"},
            {"ab_print", "چاپ"},
            {"ab_tanzimat", "تنظیمات"},
            {"ab_show_list_paziresh", "نمایش لیست پذیرش"},
            {"ab_tarif_tarefeh_labratvar", "تعریف تعرفه لابراتوار"},
            {"restricted_to_tarikh", "محدود به تاریخ روز"},
            {"ab_view_sandogh_pardakh_daryaft", "مشاهده صندوق پرداخت و دریافت"},
            {"ab_view_sandogh_daryaft_az_bimar", "مشاهده صندوق دریافت از بیمار"},
            {"mohasebe_mandeh_dar_khat_paziresh", "محاسبه مانده در خط پذیرش"},
            {"eijad_etebar_takhfif_bimaran", "ایجاد اعتبار تخفیف بیماران"},
            {"ab_del_all_noskheh", "حذف کامل نسخه"},
            {"ab_alarm_print_paziresh", "هشدار چاپ پذیرش"},
            {"ab_ebtal_noskheh", "ابطال نسخه"},
            {"show_paziresh_after_del_noskheh", "نمایش پذیرش پس از حذف نسخه"},
            {"ab_edit_code_bimar_paziresh", "ویرایش کد بیمار در پذیرش"},
            {"ab_edit_code_pezeshk_paziresh", "ویرایش کد پزشک در پذیرش"},
            {"ab_code_movaghat_to_daem", "تبدیل کد موقت به دائم"},
            {"ab_code_daem_to_movaghat", "تبدیل کد دائم به موقت"},
        };
        QHash<QString, QString> out;
        for (const auto& p : list) out.insert(p.first, p.second);
        return out;
    }();
    return h;
}

// Verb and area words of the composed captions.
QString verbWord(const QString& v) {
    static const QHash<QString, QString> h = {
        {"insert", "اضافه"}, {"add", "اضافه"}, {"edit", "ويرايش"}, {"del", "حذف"}, {"delete", "حذف"},
        {"view", "مشاهده"}, {"report", "گزارش"}, {"rep", "گزارش"}, {"show", "نمایش"}, {"tarif", "تعریف"},
    };
    return h.value(v);
}

QString areaWord(const QString& a) {
    static const QHash<QString, QString> h = {
        {"darman", "پذيرش"}, {"vaght", "وقت دهي"}, {"bimar", "بيمار"}, {"tarikhche", "تاريخچه پزشکی"},
        {"anbar", "انبار"}, {"hesab", "حسابداري"}, {"moshtari", "مشتري"}, {"noskheh", "نسخه"},
        {"bastari", "بستري"}, {"labratvar", "لابراتوار"}, {"in_out", "ورود و خروج"},
        {"moarefi", "معرفي نامه"}, {"image", "تصاوير"}, {"cheque", "چک"}, {"variz_be_hesab", "واريز به حساب"},
        {"sorat_hesabe_bi", "صورتحساب بیمارستان"}, {"nameh", "نامه"}, {"tarhe_darman", "طرح درمان"},
        {"tarhe_darman_s", "طرح درمان ریالی"}, {"tarhe_darman_user", "طرح درمان کاربران"},
        {"natije_azmayesh", "نتیجه آزمایش"}, {"examination", "معاینه"}, {"sandogh", "صندوق"},
        {"pezeshk", "پزشک"}, {"bimaran", "بیماران"}, {"r_bimar", "سهم بیمار"}, {"r_bimeh", "سهم بیمه"},
        {"r_pezeshk", "سهم پزشک"},
    };
    return h.value(a);
}
}  // namespace

QString hint(const QString& column) {
    static const QHash<QString, QString> hints = {
        {"ab_sabt_daem_darman", QStringLiteral("ثبت دائم(عدم حذف و ويرايش پذيرش)")},
        {"ab_sabt_daem_darman_after_print", QStringLiteral("ثبت  دائم اتوماتيك بعد از چاپ")},
    };
    return hints.value(column.toLower());
}

QString caption(const QString& column) {
    const QString key = column.toLower();
    const auto it = explicitCaptions().constFind(key);
    if (it != explicitCaptions().constEnd()) return *it;
    if (key.startsWith("ab_")) {
        const QString rest = key.mid(3);
        const int cut = rest.indexOf('_');
        if (cut > 0) {
            const QString verb = verbWord(rest.left(cut));
            const QString area = areaWord(rest.mid(cut + 1));
            if (!verb.isEmpty() && !area.isEmpty()) return verb + " " + area;
        }
    }
    return column;
}

}  // namespace clinic::users
