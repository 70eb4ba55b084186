#pragma once
// The result of a visit search: conditions with bound values over the visit lines
// (morajeat, alias m) and the parameters the reports print in their headings. Every list,
// summary and statement that follows a search reads this value with conditions of its own
// added to a copy; nothing rewrites the search's own filter.
#include "reception/visit/VisitListQuery.h"
#include <QMetaType>
#include <optional>

namespace clinic {
struct AppState;
}

namespace clinic::reception::search {

struct ReportParams {
    QString Tarikh_Az_Gozaresh, Tarikh_Ta_Gozaresh;
    QString Code_Morajeh_Az_Gozaresh, Code_Morajeh_Ta_Gozaresh;
    qint64 Tedad_Az_Gozaresh = 0, Tedad_Ta_Gozaresh = 0;   // 0 = no count range
    qint64 Darsad_R_Bes_Gozaresh = 100;
    qint64 Code_User_Gozaresh = 0;
    QString Name_User_Gozaresh;
    qint64 Code_Shift_Gozaresh = 0;
    qint64 Code_Bakhsh_Entekhabi = 0;
    qint64 Code_Darman_Entekhabi = 0;
    qint64 Code_Pezeshk_Gozaresh = 0;
    QString Name_Pezeshk_Gozaresh, Onvan_Pezeshk_Gozaresh;
    QString Name_Bimeh_Gozaresh;
    qint64 Code_Dastyar_Gozaresh = 0;
    QString Onvan_Dastyar_Gozaresh;
    qint64 Code_Moaref_Gozaresh = 0;
    QString Onvan_Moaref_Gozaresh;
    QString Code_Sharh_Darman_Gozaresh;
    bool Tartib_Namayesh_Bimar = false;
    bool Update_Bedehi_Roz_Gozaresh = false;
};

struct ReportFilter {
    Conditions conditions;
    ReportParams params;

    bool isEmpty() const { return conditions.isEmpty(); }
    // The order of the found lines: by patient when asked, else by date.
    visit::ListOrder listOrder() const {
        return params.Tartib_Namayesh_Bimar ? visit::ListOrder::ByPatient : visit::ListOrder::ByDate;
    }
};

// The last search of this login, for the reports that follow it.
void publish(AppState& state, const ReportFilter& filter);
std::optional<ReportFilter> lastSearch(const AppState& state);
// The statement lists below this desk follow the last search through the hook
// Last_Visit_Search: its conditions and dates as a VisitSearch (invalid before any search).
void registerLastSearchHook();

}  // namespace clinic::reception::search

Q_DECLARE_METATYPE(clinic::reception::search::ReportFilter)
