/*
 * Passes a party between the picker window and the desk that opens it through three fields of
 * AppState. Code_Moshtari_Entekhabi is both input and result, so pickParty() must clear, set, open
 * and read in that order.
 */
#include "accounts/parties/PartyPicker.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"

namespace clinic::accounts::parties {

PartyChoice pickParty(AppState& state, QWidget* parent, const QString& search, qint64 preselect) {
    // Clears first, so that the detail code and name of an earlier choice cannot be read together
    // with the preselected code.
    handBack(state, {});
    state.accounts.Moshtari_Jostejo = search;
    state.Code_Moshtari_Entekhabi = preselect;
    const bool opened = modules::openNamedWindow(PickerWindow, state, parent);
    state.accounts.Moshtari_Jostejo.clear();
    // A picker that cannot open hands back nothing rather than the preselection.
    if (!opened) handBack(state, {});
    return handedBack(state);
}

PartyChoice handedBack(const AppState& state) {
    PartyChoice c;
    c.code_moshtari = state.Code_Moshtari_Entekhabi;
    // Without a code the two texts are ignored, whatever they hold.
    if (c.code_moshtari <= 0) return {};
    c.code_tafzil = state.accounts.Code_Tafzil_Entekhabi;
    c.name_moshtari = state.accounts.Name_Moshtari_Entekhabi;
    return c;
}

void handBack(AppState& state, const PartyChoice& choice) {
    state.Code_Moshtari_Entekhabi = choice.chosen() ? choice.code_moshtari : 0;
    state.accounts.Code_Tafzil_Entekhabi = choice.chosen() ? choice.code_tafzil : QString();
    state.accounts.Name_Moshtari_Entekhabi = choice.chosen() ? choice.name_moshtari : QString();
}

}  // namespace clinic::accounts::parties
