/*
 * Holds the one list of sheet columns, the groups they belong to and the queries over both.
 * build() makes the list once, sheetColumns() keeps it until the program ends, and the other
 * functions filter it in declaration order, which thereby also sets the order of the table's
 * columns and of the boxes in the window. A column names its group by key, and groupOf() leads
 * from there to the tab and headings. History questions point into the list instead of copying
 * from it, so it must not change once built.
 */
#include "patients/medical_record/SheetColumns.h"

#include <stdexcept>

namespace clinic::patients::medicalrecord {

namespace {

// The 0 stands for the length, which a flag does not use but which has to be given to reach side
// in the aggregate. Ticks outside the body systems leave side at None.
SheetColumn F(const char* g, const char* c, const char* caption, Side s = Side::None) {
    return {g, c, caption, Kind::Flag, 0, s};
}
// The side decides in which half of its body system the tick is laid out. One tick with a side is
// also enough for the window to lay out its whole group as a body system.
SheetColumn Sy(const char* g, const char* c, const char* caption) { return F(g, c, caption, Side::Symptom); }
SheetColumn Si(const char* g, const char* c, const char* caption) { return F(g, c, caption, Side::Sign); }
// n serves as the VARCHAR length and as the most characters the box accepts, so the two cannot
// drift apart. The window gives a text of length 10 a narrow left-to-right box; here those are the
// dates.
SheetColumn T(const char* g, const char* c, const char* caption, int n) { return {g, c, caption, Kind::Text, n}; }
SheetColumn I(const char* g, const char* c, const char* caption) { return {g, c, caption, Kind::Integer}; }

// These captions recur in several groups, so a caption does not identify a column; only the column
// name does.
constexpr const char* Other = "غيره";
constexpr const char* NoFinding = "بدون علامت";
constexpr const char* Notes = "توضيحات:";

// Builds the whole list in the order that the table and the window follow. The column names are
// also the keys of Sheet::values and the object names of the boxes, so their spelling has to stay
// as it is in the stored table, however odd. A new column needs a group that the window lays out,
// because the window expects a box for every column when it shows a sheet.
std::vector<SheetColumn> build() {
    // Within the history group a tick has to come before the texts and numbers on its line,
    // because historyQuestions() attaches each detail to the last tick seen. masraf_sigar picks up
    // masraf_sigar_rozaneh and masraf_sigar_modat in this way.
    std::vector<SheetColumn> c{
        T("sheet", "tarikh", "تاريخ:", 10),
        T("sheet", "shomare_parvandeh", "شماره پرونده :", 50),

        F("kind", "eskerin", "اسكرين"),
        F("kind", "moayeneh", "معاينه"),
        F("kind", "moredi", "موردي"),

        F("history", "sabeghe_bimari", "آيا سابقه بيماري  داريد ؟ (ذكر نماييد).........................................."),
        T("history", "sabeghe_bimari_t", "", 100),
        F("history", "hasasiat_ghaza", "آيا به غذا،دارو و يا ماده خاصي حساسيت داريد ؟............................"),
        T("history", "hasasiat_ghaza_t", "", 100),
        F("history", "sabeghe_bastari", "آيا سابقه بستري شدن در بيمارستان داريد ؟ به چه دليل ؟..............."),
        T("history", "sabeghe_bastari_t", "", 100),
        F("history", "sabeghe_jarahi", "آيا سابقه عمل جراحي داريد؟ ذكر نمائيد........................................"),
        T("history", "sabeghe_jarahi_t", "", 100),
        F("history", "sabeghe_saratan", "آيا سابقه سرطان و بيماري مزمن درفاميل داريد؟ ذكر نماييد.............."),
        T("history", "sabeghe_saratan_t", "", 100),
        F("history", "masraf_daro", "آيا داروي خاصي مصرف ميكنيد ؟ ذكر نماييد..................................."),
        T("history", "masraf_daro_t", "", 100),
        F("history", "masraf_sigar", "آيا درحال حاضر سيگار ميكشيد ؟................................................."),
        I("history", "masraf_sigar_rozaneh", "نخ در روز "),
        I("history", "masraf_sigar_modat", "مدت :"),
        F("history", "sargarmi_feraghat", "آيا در اوقات فراغت به ورزش و يا سرگرمي خاصي مشغول هستيد ؟.."),
        T("history", "sargarmi_feraghat_t", "", 100),
        F("history", "hadese_shoghli", "آيا تاكنون به حادثه شغلي دچار شده ايد ؟................................."),
        T("history", "hadese_shoghli_t", "", 100),

        I("measure", "ghad", "قد :"),
        I("measure", "vazn", "وزن:"),
        I("measure", "fesharkhon", "فشار خون:"),
        I("measure", "nabz", "نبض:"),

        Sy("general", "kahesh_vazn", "كاهش وزن"),
        Sy("general", "kahesh_eshteha", "كاهش اشتها"),
        Sy("general", "khastegi_mozmen", "خستگي مزمن"),
        Sy("general", "ekhtelal_dar_khab", "اختلال در خواب"),
        Sy("general", "tarogh_bishazhad", "تعرق بيش از حد"),
        Sy("general", "adam_tahamol_garma_sarma", "عدم تحمل گرما و سرما"),
        Sy("general", "tab_omomi", "تب عمومي"),
        Sy("general", "bedon_alamat_symptom_omomi", NoFinding),
        Sy("general", "ghireh_symptom_omomi", Other),
        Si("general", "vazeiat_zaheri", "وضعيت ظاهري"),
        Si("general", "mokhatat_rang_parideh", "مخاط رنگ پريده"),
        Si("general", "ghireh_sign_omomi", Other),
        T("general", "omomi_tozieh", Notes, 150),

        Sy("eye", "kahesh_had_binaei", "كاهش حد بينايي"),
        Sy("eye", "tari_did", "تاري ديد"),
        Sy("eye", "khastegi_cheshm", "خستگي چشم"),
        Sy("eye", "dobini", "دوبيني"),
        Sy("eye", "sozesh_cheshm", "سوزش چشم"),
        Sy("eye", "kharesh_cheshm", "خارش چشم"),
        Sy("eye", "tars_az_nor", "ترس از نور"),
        Sy("eye", "ashk_rizesh", "اشك ريزش"),
        Sy("eye", "bedon_alamat_sympton_cheshm", NoFinding),
        Si("eye", "reflex_ghir_tabiei_mardomak", "رفلكس غير طبيعي مردمك"),
        Si("eye", "ghermezi_cheshm", "قرمزي چشم"),
        Si("eye", "eskeray_ekitrik", "اسكراي ايكتريك"),
        Si("eye", "nistagomos", "نيستاگوموس"),
        Si("eye", "ghireh_sign_cheshm", Other),
        Si("eye", "bedon_alamat_sign_cheshm", NoFinding),
        T("eye", "cheshm_tozih", Notes, 150),

        Sy("skin", "kharesh_post", "خارش پوست"),
        Sy("skin", "rizesh_post", "ريزش مو"),
        Sy("skin", "ghermezi_post", "قرمزي پوست"),
        Sy("skin", "taghir_rang_post", "تغيير رنگ پوست"),
        Sy("skin", "zakhme_mozmen", "زخم مزمن"),
        Sy("skin", "poste_rizi", "پوسته ريزي"),
        Sy("skin", "taghir_rang_nakhon", "تغيير رنگ ناخن"),
        Sy("skin", "ghireh_symptom_post", Other),
        Sy("skin", "bedon_alamat_symptom_post", NoFinding),
        Si("skin", "makol", "ماكول"),
        Si("skin", "papol", "پاپول"),
        Si("skin", "nedol", "ندول"),
        Si("skin", "vezikol", "ويزگول"),
        Si("skin", "zakhm", "زخم"),
        Si("skin", "kelabing", "كلابينگ"),
        Si("skin", "kahir", "كهير"),
        Si("skin", "rizesh_mantaghei_mo", "ريزش منطقه اي مو"),
        Si("skin", "rizesh_general_mo", "ريزش جنرال مو"),
        Si("skin", "taghirat_pigmani", "تغييرات پيگماني"),
        Si("skin", "ghireh_sign_post", Other),
        T("skin", "post_tozieh", Notes, 150),

        Sy("ear", "Kahesh_shenavaei", "كاهش شنوايي"),
        Sy("ear", "vezvez_gosh", "وزوز گوش"),
        Sy("ear", "sargije_vaghei", "سرگيجه واقعي"),
        Sy("ear", "dard_gosh", "درد گوش"),
        Sy("ear", "tarashoh_gosh", "ترشح گوش"),
        Sy("ear", "gereftegi_seda", "گرفتگي صدا"),
        Sy("ear", "abrizesh_bini", "آبريزش بيني"),
        Sy("ear", "galo_dard", "گلو درد"),
        Sy("ear", "ekhtelal_boyaei", "اختلال بويايي"),
        Sy("ear", "kharesh_va_sozesh_bini", "خارش و سوزش بيني"),
        Sy("ear", "khonrizi_bini", "خون ريزي بيني"),
        Sy("ear", "khoshgi_dahan", "خشگي دهان"),
        Sy("ear", "ehsas_maze_felezi_dar_dahan", "احساس مزه فلزي در دهان"),
        Sy("ear", "ghireh_symptom_gosh", Other),
        Sy("ear", "bedon_alamat_symptom_gosh", NoFinding),
        Si("ear", "eltehab_pardeh_tempan", "التهاب پرده تمپان"),
        Si("ear", "paregi_pardeh_tempan", "پارگي پرده تمپان"),
        Si("ear", "afzayesh_ghire_tabiei_soromon", "افزايش غير طبيعي سرومن"),
        Si("ear", "tarashoh_poshte_halgh", "ترشح پشت حلق"),
        Si("ear", "egzoday_halgh", "اگزوداي حلق"),
        Si("ear", "ghermezi_halgh", "قرمزي حلق"),
        Si("ear", "polib_bini", "پوليپ بيني"),
        Si("ear", "tandresh_sinousha", "تندرس سينوسها"),
        Si("ear", "lead_line", "lead_line"),
        Si("ear", "boy_bad_dahan", "بوب بد دهان"),
        Si("ear", "eltehab_lase", "التهاب لثه"),
        Si("ear", "porferasion", "پرفوراسيون"),
        Si("ear", "ghireh_sign_gosh", Other),
        Si("ear", "bedon_alamat_sign_gosh", "بدون علت"),
        T("ear", "gosh_tozieh", Notes, 150),

        Sy("neck", "dard_gardan", "درد گردن"),
        Sy("neck", "todeh_gardani", "توده گردني"),
        Sy("neck", "ghireh_symptom_gardan", Other),
        Sy("neck", "bedon_alamat_symptom_gardan", NoFinding),
        Si("neck", "bozorgi_tiroeid", "بزرگي تيروئيد"),
        Si("neck", "lanfad_nopati", "لنفادنوپاتي"),
        Si("neck", "ghireh_sign_gardan", Other),
        Si("neck", "bedon_alamat_sign_gardan", NoFinding),
        T("neck", "gardan_tozieh", Notes, 150),
    };
    // These tests differ in name and caption only: all are whole numbers of the lab group, so a
    // pair for each is enough. Their order here is their order on the tab.
    const std::pair<const char*, const char*> labs[] = {
        {"plt", "Plt"}, {"bact", "Bact"}, {"bun", "BUN"},    {"psa", "PSA"},       {"hct", "HCT"}, {"wbc", "WBC"},
        {"tg", "TG"},   {"ppd", "PPD"},   {"hbsag", "HBSAG"}, {"hb", "HB"},         {"rbc", "RBC"}, {"hdl", "HDL"},
        {"ast", "AST"}, {"alkph", "ALK.PH"}, {"glu", "Glu"}, {"ldl", "LDL"},        {"alt", "ALT"},
        {"totalchol", "Total Chol"},      {"cbc", "CBC"},    {"uaport", "UAPORT"}, {"fbs", "FBS"}, {"cr", "Cr"}};
    for (const auto& [col, caption] : labs) c.push_back(I("lab", col, caption));
    // Has to stay the last of its group: captionedGroup() stretches the last box over the rest of
    // its row, and this text needs more room than the numbers before it.
    c.push_back(T("lab", "seob", "S/E & OB", 50));

    // The order follows the rows on screen. The vaccine group is laid out three boxes to a row, so
    // type, result and date of one vaccine share a line; a column put in between would shift all
    // that follow it in the group.
    c.insert(c.end(), {
        T("vaccine", "vaksan_1", "نوع :", 50), T("vaccine", "vaksan_1_natijeh", "نتيجه :", 50),
        T("vaccine", "vaksan_1_tarikh", "تاريخ:", 10),
        T("vaccine", "vaksan_2", "نوع :", 50), T("vaccine", "vaksan_2_natijeh", "نتيجه :", 50),
        T("vaccine", "vaksan_2_tarikh", "تاريخ:", 10),
        T("vaccine", "vaksan_3", "نوع :", 50), T("vaccine", "vaksan_3_natijeh", "نتيجه :", 50),
        T("vaccine", "vaksan_3_tarikh", "تاريخ:", 10),

        T("xray", "yafteh_pacxr", " (P-A) CXR", 250), T("xray", "yafteh_pacxr_tarikh", "تاريخ:", 10),
        T("xray", "yafteh_ecg", "ECG", 250), T("xray", "yafteh_ecg_tarikh", "تاريخ:", 10),

        T("imaging", "natije_radio_sono_", "نتيجه راديوگرافي ، سونوگرافي ، سي تي اسكن و ساير موارد :", 250),

        T("referral", "erja_1_tarikh", "تاريخ :", 10), T("referral", "erja_1_elat", "علت اجرا :", 50),
        T("referral", "erja_1_takhasos", "نوع تخصص:", 50), T("referral", "erja_1_natije", "نتيجه ارجاع :", 250),
        T("referral", "erja_2_tarikh", "تاريخ :", 10), T("referral", "erja_2_elat", "علت اجرا :", 50),
        T("referral", "erja_2_takhasos", "نوع تخصص:", 50), T("referral", "erja_2_natije", "نتيجه ارجاع :", 250),
    });
    return c;
}

}  // namespace

// The captions stand in the order of the Tab values, since the window picks them by using those
// values as indexes.
QStringList tabCaptions() {
    return {QStringLiteral("[سابقه]"), QStringLiteral("[عمومي،چشم وپوست]"), QStringLiteral("[گوش و حلق]"),
            QStringLiteral("[آزمايشات]"), QStringLiteral("[مشاوره و ارجاع]"), QStringLiteral("[ليست]")};
}

// The key is what columns refer to. The tab repeats a placement that the window also states when
// it builds its pages, so moving a group to another tab means changing both places. Empty headings
// produce no heading label, while "پوست|مو|ناخن" produces three.
const std::vector<SheetGroup>& sheetGroups() {
    static const std::vector<SheetGroup> groups{
        {"sheet", HistoryTab, ""},
        {"kind", HistoryTab, "نوع معاينات"},
        {"history", HistoryTab, "سابقه شخصي ، خانوادگي و پزشكي :"},
        {"measure", HistoryTab, "معاينات"},
        {"general", GeneralEyeSkinTab, "عمومي"},
        {"eye", GeneralEyeSkinTab, "چشم"},
        {"skin", GeneralEyeSkinTab, "پوست|مو|ناخن"},
        {"ear", EarNeckTab, "گوش|حلق|بيني|دهان"},
        {"neck", EarNeckTab, "سر و كردن"},
        {"lab", TestsTab, "آزمايشها|(Lab Tests)"},
        {"vaccine", TestsTab, "آزمايش هاي تخصصي واكسيناسيون"},
        {"xray", ReferralTab, "يافته هاي"},
        {"imaging", ReferralTab, ""},
        {"referral", ReferralTab, "ثبت مشاوره ه و نتايج ارجاع ها"},
    };
    return groups;
}

// Built at the first call and the same vector from then on, so references and pointers to its
// elements stay valid. historyQuestions() depends on that.
const std::vector<SheetColumn>& sheetColumns() {
    static const std::vector<SheetColumn> columns = build();
    return columns;
}

// The result refers to the static group list, not to the argument, so it may outlive a column
// copied by columnsOf(). Keys are compared by content, not by pointer.
const SheetGroup& groupOf(const SheetColumn& c) {
    for (const SheetGroup& g : sheetGroups())
        if (QLatin1String(g.key) == QLatin1String(c.group)) return g;
    // Reached when a column carries a key that sheetGroups() does not list, which is a slip in the
    // declarations and not something a user can cause by typing.
    throw std::logic_error("sheet column without a group");
}

// Returns copies in declaration order, and an empty list for an unknown key. A pointer to one of
// these copies is valid only as long as the returned vector, so code that keeps pointers has to
// take them from sheetColumns().
std::vector<SheetColumn> columnsOf(const QString& group) {
    std::vector<SheetColumn> out;
    for (const SheetColumn& c : sheetColumns())
        if (group == QLatin1String(c.group)) out.push_back(c);
    return out;
}

QStringList columnNames(Kind kind) {
    QStringList out;
    for (const SheetColumn& c : sheetColumns())
        if (c.kind == kind) out << QString::fromLatin1(c.column);
    return out;
}

// The id, code_bimar, the user and time stamps and the row version are not among these names:
// createTable() and saveSheet() deal with them separately.
QStringList allColumnNames() {
    QStringList out;
    for (const SheetColumn& c : sheetColumns()) out << QString::fromLatin1(c.column);
    return out;
}

// Makes one pass over the list and turns the flat history group into questions. The pointers lead
// into the static list, so they stay valid after the returned vector is gone.
std::vector<HistoryQuestion> historyQuestions() {
    std::vector<HistoryQuestion> out;
    for (const SheetColumn& c : sheetColumns()) {
        if (QLatin1String(c.group) != QLatin1String(HistoryGroup)) continue;
        // A tick opens a question numbered by its position, and whatever else follows joins the
        // question opened last. masraf_sigar, the seventh tick, finds six questions in out and
        // gets number 7, then its two numbers become its details. The group therefore has to begin
        // with a tick, since back() needs a question to return.
        if (c.kind == Kind::Flag)
            out.push_back({int(out.size()) + 1, &c, {}});
        else
            out.back().details.push_back(&c);
    }
    return out;
}

}  // namespace clinic::patients::medicalrecord
