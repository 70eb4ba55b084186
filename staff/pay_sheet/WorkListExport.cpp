/*
 * Turns a period's work days into rows for the desktop table karkerd_personel and hands them to
 * the desktop export. The right is checked first; exportRows then goes along as a callback, and
 * its values must keep the column order of karkerdPersonelTable.
 */
#include "staff/pay_sheet/WorkListExport.h"
#include "core/state/AppState.h"

namespace clinic::staff::paysheet {

const desktop_db::TableDef& karkerdPersonelTable() {
    static const desktop_db::TableDef t{
        QStringLiteral("karkerd_personel"),
        {"radif INTEGER", "tarikh TEXT", "week TEXT", "sharh TEXT", "time_karkerd TEXT", "minute_Karkerd INTEGER",
         "tatil INTEGER", "ezafeh_kar INTEGER", "kasre_kar INTEGER", "mamoriat INTEGER", "morakhasi INTEGER",
         "time_mamoriat TEXT", "time_morakhasi TEXT", "description TEXT"}};
    return t;
}

namespace {
// An empty optional becomes an invalid QVariant, so a missing count stays distinct from a counted
// 0.
QVariant cell(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }
}  // namespace

QList<QVariantList> exportRows(const staff::worklists::PeriodList& list) {
    QList<QVariantList> out;
    int radif = 0;
    for (const staff::worklists::WorkDay& d : list.days)
        out << QVariantList{++radif, d.tarikh, d.nameWeek, d.sharh, d.timeKarkerd, cell(d.minuteKarkerd),
                            d.tatil ? 1 : 0, cell(d.ezafehKar), cell(d.kasreKar), d.mamoriat, d.morakhasi,
                            d.timeMamoriat, d.timeMorakhasi, d.description};
    return out;
}

int exportWorkList(AppState& state, const desktop_db::DesktopUi& ui, const staff::worklists::PeriodList& list) {
    const QString right = QStringLiteral("ab_export_access");
    if (!state.right(right)) {
        ui.inform(desktop_db::msg::NoRight);
        return -1;
    }
    // The rows are built when the callback runs, not here. It holds list by reference, so list
    // must still exist at that moment.
    return desktop_db::exportList(state, ui, right, karkerdPersonelTable(), [&list] { return exportRows(list); },
                                  desktop_db::msg::ExportQuestion);
}

}  // namespace clinic::staff::paysheet
