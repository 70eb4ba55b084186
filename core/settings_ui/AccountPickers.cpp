#include "core/settings_ui/AccountPickers.h"
#include "core/settings/SettingsSession.h"
#include "core/app/MenuCatalog.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"

namespace clinic::settingswindow {

namespace {
// What a picker handed back under key, cleared before it opens so that an old choice of
// another window is never taken for this one's.
bool chosen(const AppState& state, const char* key) {
    const QVariant v = state.handOver.value(QString::fromLatin1(key));
    if (!v.isValid() || v.isNull()) return false;
    const QString text = v.toString().trimmed();
    return !text.isEmpty() && text != QLatin1String("0");
}
}  // namespace

bool pickIncomeHeading(AppState& state, SettingsSession& session, QWidget* parent) {
    state.headings.Code_Babat_Entekhabi = 0;
    state.headings.Code_Babat_Item_Entekhabi = 0;
    modules::openNamedWindow(pickers::IncomeHeadingWindow, state, parent);
    if (state.headings.Code_Babat_Entekhabi == 0) return false;
    session.putValue("setting", "Code_Babat_Daramad", state.headings.Code_Babat_Entekhabi);
    session.putValue("setting", "Code_Babat_Item_Daramad", state.headings.Code_Babat_Item_Entekhabi);
    return true;
}

bool pickConsumptionAccount(AppState& state, SettingsSession& session, QWidget* parent) {
    state.handOver.remove(menucatalog::handover::Code_Tafzil_Entekhabi);
    modules::openNamedWindow(pickers::PartyAccountWindow, state, parent);
    if (!chosen(state, menucatalog::handover::Code_Tafzil_Entekhabi)) return false;
    session.putValue("setting", "Code_Tafzil_Masraf_Daro",
                     state.handOver.value(menucatalog::handover::Code_Tafzil_Entekhabi).toString());
    return true;
}

}  // namespace clinic::settingswindow
