#include "accounts/parties/PartyPicker.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"

namespace clinic::accounts::parties {

PartyChoice pickParty(AppState& state, QWidget* parent, const QString& search, qint64 preselect) {
    handBack(state, {});
    state.handOver.insert(handback::Moshtari_Jostejo, search);
    state.Code_Moshtari_Entekhabi = preselect;
    const bool opened = modules::openNamedWindow(PickerWindow, state, parent);
    state.handOver.remove(handback::Moshtari_Jostejo);
    // A picker that cannot open hands back nothing rather than the preselection.
    if (!opened) handBack(state, {});
    return handedBack(state);
}

PartyChoice handedBack(const AppState& state) {
    PartyChoice c;
    c.code_moshtari = state.Code_Moshtari_Entekhabi;
    if (c.code_moshtari <= 0) return {};
    c.code_tafzil = state.handOver.value(handback::Code_Tafzil_Entekhabi).toString();
    c.name_moshtari = state.handOver.value(handback::Name_Moshtari_Entekhabi).toString();
    return c;
}

void handBack(AppState& state, const PartyChoice& choice) {
    state.Code_Moshtari_Entekhabi = choice.chosen() ? choice.code_moshtari : 0;
    state.handOver.insert(handback::Code_Tafzil_Entekhabi, choice.chosen() ? choice.code_tafzil : QString());
    state.handOver.insert(handback::Name_Moshtari_Entekhabi, choice.chosen() ? choice.name_moshtari : QString());
}

}  // namespace clinic::accounts::parties
