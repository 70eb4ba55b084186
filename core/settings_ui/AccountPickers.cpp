#include "core/settings_ui/AccountPickers.h"
#include "core/settings/SettingsSession.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"

namespace clinic::settingswindow {

namespace {
// What a picker handed back, cleared before it opens so that an old choice of another
// window is never taken for this one's.
bool chosen(const QVariant& v) {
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
    state.accounts.Code_Tafzil_Entekhabi.clear();
    modules::openNamedWindow(pickers::PartyAccountWindow, state, parent);
    if (!chosen(state.accounts.Code_Tafzil_Entekhabi)) return false;
    session.putValue("setting", "Code_Tafzil_Masraf_Daro", state.accounts.Code_Tafzil_Entekhabi);
    return true;
}

}  // namespace clinic::settingswindow
