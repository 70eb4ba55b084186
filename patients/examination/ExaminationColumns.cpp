/*
 * Holds the column tables of the measurement and questionnaire rows and turns a column into its
 * schema definition. Each table is a function-local static, built on first call and handed out by
 * constant reference, so callers share one copy. questionnaireColumns flattens the vitals and the
 * questions' boxes into one list, which ExaminationRows uses to store a row, while the prints walk
 * questions() to keep the answers grouped. A column's name is also its field name in both, so it
 * must match the database table.
 */
#include "patients/examination/ExaminationColumns.h"

namespace clinic::patients::examination {

namespace {
// Short names for the four kinds keep a table entry on one line: F a measurement, N a whole
// number, B a tick, T a text.
constexpr ColumnKind F = ColumnKind::Float, N = ColumnKind::Count, B = ColumnKind::Flag, T = ColumnKind::Text;
QString u(const char* s) { return QString::fromUtf8(s); }
// A description box with no caption of its own ("other").
Column other(const char* name) { return {name, u("سایر"), T}; }
}  // namespace

const std::vector<Column>& measurementColumns() {
    // An entry's fourth field is the box label; where it is left out, boxLabel() falls back to the
    // caption. So doreshekam is شکم as a grid title and دور شکم at its box, while doremoch is مچ
    // in both.
    static const std::vector<Column> c{
        {"vazn", u("وزن"), F},
        {"ghad", u("قد"), F},
        {"doreshekam", u("شکم"), F, u("دور شکم")},
        {"dorekamar", u("کمر"), F, u("دور کمر")},
        {"dorebasan", u("باسن"), F, u("دور باسن")},
        {"dorebazo", u("بازو"), F, u("دور بازو")},
        {"doremoch", u("مچ"), F},
        {"doreran", u("ران"), F, u("دور ران")},
        {"bmi", u("BMI"), F},
    };
    return c;
}

const std::vector<Column>& vitalColumns() {
    // The slash is the caption of the lower pressure, so the two boxes read as one value, BP 120 /
    // 80. The pressures are Float and take decimals, whereas the pulse is a Count, for which
    // boxValue turns a text such as 72.5 into null.
    static const std::vector<Column> c{{"BPH", u("BP"), F}, {"BPL", u("/"), F}, {"Pulse", u("Pulse"), N}};
    return c;
}

const std::vector<Question>& questions() {
    // Question numbers stand both in the number field and inside the caption, so moving a question
    // means changing both. A yes/no question holds two separate Flag columns, and both at 0 means
    // neither was ticked. Entries made by other() share one caption, which answerOf in the prints
    // compares by its text to decide whether to name the box, so that caption must stay the same
    // in both places.
    static const std::vector<Question> q{
        {1, u(" 1- علت مراجعه اصلی "),
         {{"Elat_Tanasob_Andam", u("تناسب اندام"), B}, {"Elat_DardMa_fasel", u("درد مفاصل"), B},
          {"Elat_Sardard", u("سر درد"), B}, {"Elat_Zibaei", u("زیبایی"), B},
          {"Elat_Bimari_Post", u("بیماریهای پوست و مو"), B}, other("Elat_Morajeh_Sayer")}},
        {2, u(" 2 - سابقه ابتلا به فشار خون بالا "),
         {{"Sabeghe_Feshar_Bala", u(" 2 - سابقه ابتلا به فشار خون بالا "), B},
          {"Sabeghe_charbi_khon", u("چربی خون بالا"), B}, {"Sabeghe_Diabet", u("دیابت"), B},
          other("Sabeghe_Feshar_Sayer")}},
        {3, u("3 - سابقه اختلال  هورمونی "),
         {{"Sabeghe_kam_kari_Troeid", u("کم کاری تیروئید"), B}, {"Sabeghe_por_kari_Troeid", u("پر کاری تیروئید"), B},
          {"Sabeghe_ekhtelal_ghaedegi", u("اختلا لات قاعدگی"), B}, other("Sabeghe_ekhtelal_hormon_sayer")}},
        {4, u("4- سابقه استعمال"),
         {{"Sabeghe_estemal_sigar", u("سیگار"), B}, {"Sabeghe_estemal_mashrob", u("مشروبات الکلی"), B},
          {"Sabeghe_estemal_ghelyan", u("قلیان"), B}, {"sabeghe_Estelam_hichkodam", u("هیچکدام"), B}}},
        {5, u("5- سابقه اختلالات گوارشی "),
         {{"sabeghe_ekhtelal_govaresh_dard_medeh", u("درد و سوزش معده"), B},
          {"sabeghe_ekhtelal_govaresh_riflaks", u("ریفلاکس"), B},
          {"sabeghe_ekhtelal_govaresh_nafkh", u("نفخ و صدای روده "), B},
          {"sabeghe_ekhtelal_govaresh_yobosat", u("یبوست"), B},
          {"sabeghe_ekhtelal_govaresh_kolit", u("کولیت روده"), B}, other("sabeghe_ekhtelal_govaresh_sayer")}},
        {6, u("6- سابقه ناراحتی اعصاب"),
         {{"sabeghe_asab_esteres", u("استرس و اضطراب"), B}, {"sabeghe_asab_afsordegi", u("افسردگی"), B},
          {"sabeghe_asab_moshgel_khab", u("مشکلات خواب"), B}, {"sabeghe_asab_vasvas", u("وسواس"), B},
          other("sabeghe_asab_sayer")}},
        {7, u("7- سابقه حساسیت و آلرژی"),
         {{"sabeghe_alerzhi_daroei", u("حساسیت داروئی"), B}, {"sabeghe_alerzhi_ghazaei", u("مواد غذایی"), B},
          {"sabeghe_alerzhi_nakh_bakhieh", u("نخ بخیه"), B}, {"sabeghe_alerzhi_felezat", u("فلزات"), B},
          {"sabeghe_alerzhi_hichkodam", u("هیچکدام"), B}, other("sabeghe_alerzhi_sharh")}},
        {8, u("8- سابقه طب سوزنی"),
         {{"sabeghe_teb_sozani_yes", u("بله"), B}, {"sabeghe_teb_sozani_no", u("خیر"), B},
          {"sabeghe_teb_sozani_sharh", u("زمان انجام آخرین طب سوزنی"), T}}},
        {9, u("9- سابقه انجام امبدینگ "),
         {{"sabeghe_ambeding_yes", u("بله"), B}, {"sabeghe_ambeding_no", u("خیر"), B},
          {"sabeghe_ambeding_sharh", u("زمان انجام آخرین امبدینگ"), T}}},
        {10, u("10 - سابقه عمل جراحی"),
         {{"sabeghe_amal_jarahi_yes", u("بله"), B}, {"sabeghe_amal_jarahi_no", u("خیر"), B},
          {"sabeghe_amal_jarahi_sharh", u("نوع عمل جراحی"), T}}},
        {11, u("11- سابقه مصرف داروی خاصی "),
         {{"sabeghe_masraf_daro_yes", u("بله"), B}, {"sabeghe_masraf_daro_no", u("خیر"), B},
          {"sabeghe_masraf_daro_sharh", u("نوع دارو "), T}}},
        {12, u("12- سابقه رژیم قبلی "), {{"sabeghe_rezhim_yes", u("بله"), B}, {"sabeghe_rezhim_no", u("خیر"), B}}},
        {13, u("13 - میزان فعالیت بدنی"),
         {{"mizan_faliat_rozaneh_manzel", u("کارهای روزانه منزل"), B},
          {"mizan_faliat_rozaneh_shoghli", u("فعالیت شغلی روزانه"), B},
          {"mizan_faliat_piadeh_ravi_rozaneh", u("پیاده روی روزانه"), B},
          {"mizan_faliat_varzesh_dar_bashgah", u("ورزش در باشگاه"), B}}},
        {14, u("14 - میزان مصرف نوشیدنی "),
         {{"mizan_masraf_chay", u("چای"), B}, {"mizan_masraf_gahveh", u("قهوه و سایر نوشیدنی های کافئین دار"), B},
          {"mizan_masraf_noshidani_sayer", u("سایر نوشیدنی ها"), B},
          {"mizan_masraf_noshidani_sharh", u("چند لیوان در روز"), T}}},
        {15, u("15 - میزان مصرف تنقلات "),
         {{"mizan_masraf_tanagholat_chips", u("چیپس و پفک"), B},
          {"mizan_masraf_tanagholat_shokolat", u("شکلات"), B},
          {"mizan_masraf_tanagholat_bastani", u("بستنی"), B},
          {"mizan_masraf_tanagholat_maghzijat", u("مغزیجات"), B},
          {"mizan_masraf_tanagholat_sayer", u("سایر موارد"), B},
          {"mizan_masraf_tanagholat_sharh", u("توضیحات"), T}}},
        {16, u("16 - بیشترین مواد غذایی مصرفی شما کدام است ؟"),
         {{"bishtarin_masraf_fast_food", u("فست فود"), B}, {"bishtarin_masraf_amadeh_restoran", u("آماده رستورانی"), B},
          {"bishtarin_masraf_berenj_nan", u("برنج، نان "), B}, {"bishtarin_masraf_makaroni", u("ماکارونی"), B},
          {"bishtarin_masraf_miveh_sabzi", u("میوه و سبزی"), B}, {"bishtarin_masraf_proteinha", u("پرروتئین ها"), B},
          other("bishtarin_masraf_sharh")}},
        {17, u("17 - میزان مصرف اب در روز "), {{"mizan_masraf_ab_livan", u("لیوان"), N}}},
        {18, u("18 - کدام وعده غذایی را حذف می کنید ؟"),
         {{"hazf_vadeh_sobhane", u("صبحانه"), B}, {"hazf_vadeh_nahar", u("نهار"), B}, {"hazf_vadeh_sham", u("شام"), B},
          {"hazf_vadeh_mian_vadeh_ghabl_zohr", u("میان وعده قبل از ظهر "), B},
          {"hazf_vadeh_asraneh", u("عصرانه"), B}, {"hazf_vadeh_hichkodam", u("هیچکدام"), B}}},
        {19, u("19 - مصرف مواد غذایی سرخ شده در هفته چه میزان است "),
         {{"masraf_mavad_sorkh_2_dar_hafteh", u("دو مرتبه"), B}, {"masraf_mavad_sorkh_3_dar_hafteh", u("سه مرتبه"), B},
          {"masraf_mavad_sorkh_bish_3_dar_hafteh", u("بیش از سه مرتبه"), B},
          {"masraf_mavad_sorkh_sharh", u("نوع روغن مصرفی "), T}}},
    };
    return q;
}

std::vector<Column> questionnaireColumns() {
    std::vector<Column> all = vitalColumns();
    // With 3 vitals and 6 columns in question 1, the first column of question 2 lands at index 9.
    for (const Question& q : questions()) all.insert(all.end(), q.columns.begin(), q.columns.end());
    return all;
}

// Gives for example "Pulse INTEGER", with no quotes around the name, so a name must be a plain SQL
// identifier.
QString columnDdl(const Column& c) {
    const QString name = QString::fromLatin1(c.name);
    switch (c.kind) {
    case ColumnKind::Float: return name + " DOUBLE PRECISION";
    case ColumnKind::Count: return name + " INTEGER";
    // {FLAG} is a marker, not an SQL type, and has to be replaced before the text is run. The
    // default of 0 matters because ExaminationRows::post leaves null values out of its INSERT: a
    // flag that was never set is then stored as 0 and not as NULL.
    case ColumnKind::Flag: return name + " {FLAG} DEFAULT 0";
    case ColumnKind::Text: return name + " VARCHAR(500)";
    }
    // Reached only by a value outside the enum. The switch has no default branch, so compilers can
    // warn when a new kind is not handled here.
    return name;
}

}  // namespace clinic::patients::examination
