#include "core/app/MenuVisibility.h"

#include "core/db/Row.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"

namespace clinic {

namespace {
struct ShowRule {
    const char* column;
    QStringList items;
};

const std::vector<ShowRule>& showRules() {
    static const std::vector<ShowRule> r = {
        {"show_bastari", {"N_bastari_bimarestan", "N_Tanzimat_Bastari"}},
        {"show_anbar", {menus::Warehouse}},
        {"show_mali", {menus::Finance}},
        {"show_menu_bimaran", {"N_menu_Bimaran"}},
        {"show_daro_paziresh", {"N_Vorod_Daro", "N_Mojodi_Daro", "N_Kardex_daro_Paziresh"}},
        {"show_labratvar", {"N_labratvar", "N_Tarif_Tarefehay_Labratvar"}},
        {"show_tarhe_darman", {"N_Tarhe_Darman", "N_Tarhe_Dandan"}},
        {"show_menu_darokhaneh", {"N_Darokhaneh"}},
        {"show_Natije_Azmayesh", {"N_Natije_Azmayesh", "N_Azmayeshgah", "N_List_Kar",
                                  "N_Tarif_Natayej_Azmayeshat_Baray_Code_Ertebat", "N_Tarif_Test_Azmayeshat"}},
        {"show_menu_parvandeh", {menus::File}},
        {"show_menu_Parvande_Bimar", {"BB_Pezeshk_Khanevadeh", "N_Pezeshk_khanevadeh"}},
        {"show_parvandeh_dijital", {"N_Parvandeh_Dijital"}},
        {"show_paziresh", {"N_Paziresh"}},
        {"show_vaght_dehi", {"N_Vaght_Dehi"}},
        {"show_in_out", {"N_In_Out", "BB_In_Out_Person"}},
        {"show_gozareshat_bimeh", {"N_Gozareshat_Bimeh"}},
        {"show_bimarestan", {menus::Hospital}},
        {"show_nameha_asnad", {"N_Nameha_Asnad", "BB_Letter"}},
        {"show_tasavir_bank", {"N_Tasavir_Bank_Etelaati"}},
        {"show_Tanzimat", {menus::Settings}},
        {"show_sandogh_bimar", {"N_Sandogh_Daryaft_Az_Bimar"}},
        {"show_sandogh_daryaft_pardakht", {"N_Sandogh_Daryaft_va_Pardakht"}},
        {"show_tarikhche_pezeshki", {"N_Tarikhche_Pezeshki"}},
        {"show_tasavir_bimar", {"N_Picture_Bimar"}},
        {"show_list_darmanha", {"N_List_Darmanha"}},
        {"show_Foto_Terapi", {"N_Foto_Terapi"}},
    };
    return r;
}

// A column the settings table lacks counts as on: the item stays as the window made it.
bool on(const Row& setting, const char* column) {
    return !setting.has(column) || setting.flag(column);
}
}  // namespace

MenuVisibility menuVisibility(const Row& setting, const AppState& state) {
    MenuVisibility v;
    for (const ShowRule& r : showRules())
        if (!on(setting, r.column)) v.hidden << r.items;
    if (!state.right("show_paziresh")) v.hidden << "N_Paziresh";
    v.shown << qMakePair(QStringLiteral("N_Examination"), state.right("ab_view_Examination"));
    v.shown << qMakePair(QStringLiteral("N_All_R_O"), state.right("ab_veiw_R_O_with_user_permission"));
    v.hidden.removeDuplicates();
    return v;
}

MenuVisibility panelVisibility(const Row& setting) {
    MenuVisibility v;
    const bool right = on(setting, "show_Panel_Right_MainForm");
    v.shown << qMakePair(QString::fromLatin1(menus::Other), on(setting, "show_menu_Sayer_Amaliat"));
    v.shown << qMakePair(QStringLiteral("Panel_LEFT"), on(setting, "show_Panel_LEFT_MainForm"));
    v.shown << qMakePair(QStringLiteral("Panel_Right"), right);
    if (right) {
        v.shown << qMakePair(QStringLiteral("SB_Bimeh"), on(setting, "show_noskheh"));
        v.shown << qMakePair(QStringLiteral("SB_Bimarestan"), on(setting, "show_bimarestan"));
    }
    v.shown << qMakePair(QStringLiteral("Panel_Bottom"), on(setting, "show_Panel_Bottom_MainForm"));
    v.noBorder = setting.has("MainForm_No_Border") && setting.flag("MainForm_No_Border");
    return v;
}

}  // namespace clinic
