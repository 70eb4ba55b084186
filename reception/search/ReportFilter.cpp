#include "reception/search/ReportFilter.h"
#include "core/state/AppState.h"

namespace clinic::reception::search {

namespace {
const QString kKey = QStringLiteral("Report_Filter");
}

void publish(AppState& state, const ReportFilter& filter) { state.handOver.insert(kKey, QVariant::fromValue(filter)); }

std::optional<ReportFilter> lastSearch(const AppState& state) {
    const QVariant v = state.handOver.value(kKey);
    if (!v.canConvert<ReportFilter>()) return std::nullopt;
    return v.value<ReportFilter>();
}

}  // namespace clinic::reception::search
