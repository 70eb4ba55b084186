/*
 * Keeps the latest search in the application state as a QVariant. publish replaces it, lastSearch
 * returns a copy, and the registered hook reduces that copy to conditions and two dates for
 * callers that know only the hook's name.
 */
#include "reception/search/ReportFilter.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "core/state/VisitSearch.h"

namespace clinic::reception::search {

void publish(AppState& state, const ReportFilter& filter) { state.reception.Report_Filter = QVariant::fromValue(filter); }

std::optional<ReportFilter> lastSearch(const AppState& state) {
    const QVariant& v = state.reception.Report_Filter;
    // A variant that holds no filter, as before the first publish, fails this test.
    if (!v.canConvert<ReportFilter>()) return std::nullopt;
    return v.value<ReportFilter>();
}

void registerLastSearchHook() {
    modules::setHook(QString::fromLatin1(modules::hooknames::LastVisitSearch), [](AppState& state, const QVariantList&) {
        const auto f = lastSearch(state);
        if (!f) return QVariant();
        return QVariant::fromValue(VisitSearch{f->conditions, f->params.Tarikh_Az_Gozaresh, f->params.Tarikh_Ta_Gozaresh});
    });
}

}  // namespace clinic::reception::search
