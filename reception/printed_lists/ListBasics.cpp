/*
 * Supplies the common inputs of the printed lists: rows and title come from the live window,
 * search parameters from the stored last search, and the permission check reports its own refusal,
 * so a caller only has to stop on false.
 */
#include "reception/printed_lists/ListBasics.h"
#include "core/report/ReportHost.h"
#include "reception/report_templates/DataSets.h"

namespace clinic::reception::printedlists {

DataTable windowRows(admission::DeskView& view) {
    return reporttemplates::visitLines(view.db(), view.listFilter, view.orderBy());
}

QString centre(admission::DeskView& view) { return view.ctx.settings.sText("onvan"); }

search::ReportParams searchParams(admission::DeskView& view) {
    const auto last = search::lastSearch(view.state());
    return last ? last->params : search::ReportParams{};
}

// Dates and Codes add two labels each and the others one, which is how AllFive comes to five.
// Labels come out in this fixed order whatever the flags' order.
QList<report::LayoutLabel> filterLabels(const search::ReportParams& p, unsigned which, const QString& fromCaption) {
    QList<report::LayoutLabel> out;
    if (which & Dates) out << report::LayoutLabel{fromCaption, p.Tarikh_Az_Gozaresh} << report::LayoutLabel{"تا", p.Tarikh_Ta_Gozaresh};
    if (which & Codes)
        out << report::LayoutLabel{"از كد", p.Code_Morajeh_Az_Gozaresh} << report::LayoutLabel{"تا", p.Code_Morajeh_Ta_Gozaresh};
    if (which & User) out << report::LayoutLabel{"كاربر", p.Name_User_Gozaresh};
    if (which & Doctor) out << report::LayoutLabel{"پزشك", p.Onvan_Pezeshk_Gozaresh};
    return out;
}

bool mayPrintLists(admission::DeskView& view, const QString& refusal) {
    if (view.state().right("AB_view_sarjame_darman_print")) return true;
    report::host().message(refusal);
    return false;
}

// Twelve significant digits without trailing zeros.
QString percentText(double p) { return QString::number(p, 'g', 12); }

}  // namespace clinic::reception::printedlists
