/*
 * Holds the single ordered list of the patient table's columns and answers from it in three ways:
 * the whole list, one column by name, or the definition text of a column. The list is constant and
 * lives as long as the program, so the references and pointers given out stay valid and are not
 * owned by the caller. A column's kind decides its type and default in ddl, and its width counts
 * only for text and dates.
 */
#include "records/patient/PatientColumns.h"

namespace clinic::records::patient {

namespace {
using K = Kind;
// Each row gives name, kind, width, caption and page. Text and Date rows need a real width, since
// ddl writes it as it stands and 0 would give VARCHAR(0). Rows off the form have both an empty
// caption and page 0; keep the two together. Names must differ by more than case, because column()
// returns the first match. Mind the near twins: sabeghe_bimari is a flag on page A,
// sabegheh_bimari a text on page B. Captions are not Latin-1, so they cannot be decoded the way
// the names are.
const std::vector<Column> kColumns = {
    // Identity and file
    {"code_bimar", K::Integer, 0, "كد", 'A'},
    {"tarikh", K::Date, 10, "تاريخ تشكيل پرونده", 'A'},
    {"tarikh_paziresh", K::Date, 10, "", 0},
    {"code_shobeh", K::Integer, 0, "", 0},
    {"code_shift", K::Integer, 0, "", 0},
    {"insert_time", K::Stamp, 0, "", 0},
    {"edit_time", K::Stamp, 0, "", 0},
    {"code_user_insert", K::Integer, 0, "", 0},
    {"code_user_edit", K::Integer, 0, "", 0},
    {"Active", K::Flag, 0, "فعال", 'A'},
    {"transferred", K::Flag, 0, "", 0},
    {"barcode", K::Text, 100, "باركد", 'A'},
    // Person
    {"name", K::Text, 50, "نام", 'A'},
    {"famil", K::Text, 50, "نام خانوادگي", 'A'},
    {"pedar", K::Text, 50, "نام پدر", 'A'},
    {"code_gens", K::Integer, 0, "جنسيت", 'A'},
    {"tavalod", K::Date, 10, "تاريخ تولد", 'A'},
    {"sen", K::Integer, 0, "سن", 'A'},
    {"shsh", K::Text, 15, "شماره شناسنامه", 'A'},
    {"code_meli", K::Text, 15, "كد ملي", 'A'},
    {"unid", K::Text, 15, "كد ملي سرپرست", 'A'},
    {"name_sarparast", K::Text, 50, "نام سرپرست", 'A'},
    {"code_nesbat", K::Integer, 0, "نسبت", 'A'},
    {"name_bimeh_shodeh_asli", K::Text, 50, "بيمه شده اصلي", 'A'},
    {"Afrad_Tahte_Takafol", K::Text, 255, "", 0},
    {"foreigners", K::Flag, 0, "اتباع خارجی", 'A'},
    {"code_tahol", K::Integer, 0, "تاهل", 'A'},
    {"tarikh_tahol", K::Date, 10, "تاريخ ازدواج", 'A'},
    {"code_tahsilat", K::Integer, 0, "تحصيلات", 'A'},
    {"code_job", K::Integer, 0, "شغل", 'A'},
    {"code_tabagheh", K::Integer, 0, "طبقه", 'A'},
    {"code_mahale_khedmat", K::Integer, 0, "محل خدمت", 'A'},
    {"sh_kargozini", K::Text, 20, "شماره كارگزيني", 'A'},
    {"sh_hologram", K::Text, 20, "شماره هولوگرام", 'A'},
    {"code_moshtari", K::Integer, 0, "", 0},
    {"web_username", K::Text, 50, "نام كاربري وب", 'A'},
    {"web_password", K::Text, 50, "رمز وب", 'A'},
    // Contact
    {"tel", K::Text, 50, "تلفن", 'A'},
    {"Tel2", K::Text, 50, "تلفن محل كار", 'A'},
    {"Mobil", K::Text, 50, "موبايل", 'A'},
    {"sms_number", K::Text, 30, "شماره پيامك", 'A'},
    {"email", K::Text, 30, "ايميل", 'A'},
    {"address", K::Text, 200, "آدرس منزل:", 'A'},
    {"Address2", K::Text, 200, "محل كار:", 'A'},
    // Insurance
    {"code_bimeh", K::Integer, 0, "بيمه", 'A'},
    {"sh_bimeh", K::Text, 20, "شماره بيمه", 'A'},
    {"tarikh_etebar_daftar", K::Date, 10, "اعتبار دفترچه", 'A'},
    {"tarikh_Bimeh_From", K::Date, 10, "شروع بيمه", 'A'},
    {"tarikh_Bimeh_To", K::Date, 10, "پايان بيمه", 'A'},
    {"saghfe_bimeh", K::Money, 0, "سقف بيمه", 'A'},
    {"darsad_bimar", K::OptionalInteger, 0, "درصد بيمار", 'A'},
    {"code_yaraneh", K::Integer, 0, "يارانه", 'A'},
    {"code_mokammel", K::Integer, 0, "بيمه تكميلي", 'A'},
    {"not_takhfif_eid", K::Flag, 0, "بدون تخفيف جشنواره", 'A'},
    // Care and referral
    {"code_pezeshk", K::Integer, 0, "پزشك:", 'A'},
    {"elat_morajeh", K::Text, 200, "علت مراجعه:", 'A'},
    {"sharh", K::Text, 200, "شرح:", 'A'},
    {"moaref", K::Text, 30, "معرف", 'A'},
    {"code_moaref", K::Integer, 0, "معرف (ليست)", 'A'},
    {"code_bimar_moraf", K::Integer, 0, "كد بيمار معرف", 'A'},
    {"sabeghe_bimari", K::Flag, 0, "سابقه بيماري", 'A'},
    {"bimari_khas", K::Text, 50, "بيماري خاص", 'A'},
    {"sharh_sabeghe_bimari", K::Text, 200, "شرح سابقه بيماري", 'A'},
    {"not_finished", K::Flag, 0, "", 0},
    {"tozihat", K::Memo, 0, "توضيحات", 'A'},
    {"tozihat_checkup", K::Memo, 0, "", 0},
    // History questionnaire
    {"elat_asli_morajeh", K::Text, 200, "علت اصلي مراجعه", 'B'},
    {"alaem_hamrah", K::Text, 200, "علائم همراه", 'B'},
    {"sabeghe_famili", K::Flag, 0, "سابقه خانوادگي", 'B'},
    {"f_daei", K::Flag, 0, "دايي", 'B'},
    {"f_amo", K::Flag, 0, "عمو", 'B'},
    {"f_madar", K::Flag, 0, "مادر", 'B'},
    {"f_pedar", K::Flag, 0, "پدر", 'B'},
    {"f_pedar_bozorg_madari", K::Flag, 0, "پدربزرگ مادري", 'B'},
    {"f_pedar_bozorg_pedari", K::Flag, 0, "پدربزرگ پدري", 'B'},
    {"f_baradaran", K::Flag, 0, "برادران", 'B'},
    {"f_khaharan", K::Flag, 0, "خواهران", 'B'},
    {"f_ghireh", K::Flag, 0, "غيره", 'B'},
    {"eghdamat_darmani_ghabli", K::Text, 200, "اقدامات درماني قبلي", 'B'},
    {"sabegheh_bimari", K::Text, 200, "سابقه بيماري", 'B'},
    {"sabegheh_masraf_daro", K::Text, 200, "سابقه مصرف دارو", 'B'},
    {"masraf_alkol", K::Flag, 0, "مصرف الكل", 'B'},
    {"m_masraf_alkol", K::Text, 20, "ميزان", 'B'},
    {"t_m_masraf_alkol", K::Text, 20, "ميزان در ماه", 'B'},
    {"masraf_sigar", K::Flag, 0, "مصرف سيگار", 'B'},
    {"m_masraf_sigar", K::Text, 20, "ميزان", 'B'},
    {"noa_sigar", K::Text, 20, "نوع", 'B'},
    {"masraf_ghelyan", K::Flag, 0, "مصرف قليان", 'B'},
    {"m_masraf_ghelyan", K::Text, 20, "ميزان", 'B'},
    {"masraf_moharek", K::Flag, 0, "مصرف محرك", 'B'},
    {"m_masraf_moharek", K::Text, 20, "ميزان", 'B'},
    {"masraf_badansazi", K::Flag, 0, "مصرف داروي بدنسازي", 'B'},
    {"m_masraf_badansazi", K::Text, 20, "ميزان", 'B'},
    {"varzesh", K::Flag, 0, "ورزش", 'B'},
    {"m_varzesh", K::Text, 20, "ميزان", 'B'},
    {"hasasiat_daroei", K::Flag, 0, "حساسيت دارويي", 'B'},
    {"m_hasasiat_daroei", K::Text, 20, "نوع و واكنش", 'B'},
    {"bihesi", K::Flag, 0, "بيهوشي قبلي", 'B'},
    {"m_bihesi", K::Text, 20, "مشكل", 'B'},
    // Accounts and alerts
    {"s_r_bed", K::Money, 0, "", 0},
    {"s_r_bes", K::Money, 0, "", 0},
    {"bedehi", K::Money, 0, "بدهي", 'A'},
    {"tedad_morajeat", K::Integer, 0, "", 0},
    {"last_tarikh", K::Date, 10, "", 0},
    {"bedehkar", K::Flag, 0, "بدهكار", 'A'},
    {"bad_ghol", K::Flag, 0, "بد قول", 'A'},
    {"bad_hesab", K::Flag, 0, "بد حساب", 'A'},
    {"not_send_sms", K::Flag, 0, "عدم ارسال پيامك", 'A'},
};
}  // namespace

// The list is built during static initialisation, so it must not be read from another source's
// static initialiser, which may run earlier.
const std::vector<Column>& columns() { return kColumns; }

// Walks the list from the top, so "MOBIL" finds the row "Mobil"; the name in the result keeps the
// list's own spelling. Test for nullptr before use.
const Column* column(const QString& name) {
    for (const Column& c : kColumns)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Builds the text from name, kind and width alone: name with Text and 50 gives "name VARCHAR(50)".
// {MONEY}, {FLAG} and {STAMP} are portable type marks, not SQL, so the result cannot be run as it
// stands.
QString ddl(const Column& c) {
    const QString n = QString::fromLatin1(c.name);
    switch (c.kind) {
    // code_bimar is the sole primary key and has no default, so it is left out of the rule that
    // other whole numbers start at 0. The comparison is case-sensitive and relies on the list's
    // spelling.
    case Kind::Integer: return n == "code_bimar" ? n + " INTEGER NOT NULL PRIMARY KEY" : n + " INTEGER DEFAULT 0";
    // No default, so a row saved without the value holds NULL. With DEFAULT 0 an unset percentage
    // would look like a typed 0.
    case Kind::OptionalInteger: return n + " INTEGER";
    // Texts have no default either: a name never given is NULL, which makes a name joined with ||
    // NULL as well.
    case Kind::Text: return n + QStringLiteral(" VARCHAR(%1)").arg(c.width);
    // Dates are stored as text; the list gives them 10 characters. BirthdayMonthDay takes five
    // characters from the sixth, so "1370/05/12" gives "05/12", and a shorter form of date would
    // break that comparison.
    case Kind::Date: return n + QStringLiteral(" VARCHAR(%1)").arg(c.width);
    case Kind::Memo: return n + " TEXT";
    // Active is the one flag that starts at 1, so a new file is active unless told otherwise; the
    // match depends on the capital A in the list.
    case Kind::Flag: return n + (n == "Active" ? " {FLAG} DEFAULT 1" : " {FLAG} DEFAULT 0");
    case Kind::Money: return n + " {MONEY} DEFAULT 0";
    // Without a default, the time stays NULL until a statement writes it.
    case Kind::Stamp: return n + " {STAMP}";
    }
    // Reached only for a value outside the enum, as the cases cover each Kind. Leaving out a
    // default label lets compilers warn when a new Kind has no case; without one it would end here
    // as a name with no type.
    return n;
}

}  // namespace clinic::records::patient
