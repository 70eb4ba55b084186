/*
 * Makes the two party windows known by name. Both can be created as widgets, and the picker also
 * has a hook that runs it and returns the chosen party's code.
 */
#include "accounts/parties_ui/PartyWindows.h"
#include "accounts/parties_ui/TF_Moshtari.h"
#include "accounts/parties_ui/TF_Moshtari_Kholase.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"

namespace clinic::accounts {

void registerPartyWindows() {
    // N_Ashkhas_Va_Moshtarian, N4 and PhoneBook1 open the register as a single instance
    // (Open_F_Moshtari), each with the right AB_view_moshtari.
    modules::addWindow("TF_Moshtari", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Moshtari(state, parent);
    });
    modules::addWindow(accounts::parties::PickerWindow, [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Moshtari_Kholase(state, parent);
    });
    modules::setHook(accounts::parties::PickerWindow, [](AppState& state, const QVariantList& args) {
        TF_Moshtari_Kholase w(state, modules::hookParent(args));
        // exec returns only once the picker is closed, so the state read next holds what the
        // closing picker left there.
        w.exec();
        return QVariant(state.Code_Moshtari_Entekhabi);
    });
}

}  // namespace clinic::accounts
