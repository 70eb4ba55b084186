#include "reception/search/ReportFilter.h"
#include "core/state/AppState.h"

namespace clinic::reception::search {

void publish(AppState& state, const ReportFilter& filter) { state.reception.Report_Filter = QVariant::fromValue(filter); }

std::optional<ReportFilter> lastSearch(const AppState& state) {
    const QVariant& v = state.reception.Report_Filter;
    if (!v.canConvert<ReportFilter>()) return std::nullopt;
    return v.value<ReportFilter>();
}

}  // namespace clinic::reception::search
