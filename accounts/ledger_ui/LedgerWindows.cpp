/*
 * Puts the ledger entry window and the two heading windows under their names, so that other parts
 * can open them by name. The entry window gets a factory of its own because opening it can be
 * refused.
 */
#include "accounts/ledger_ui/LedgerWindows.h"
#include "accounts/headings_ui/HeadingsWindow.h"
#include "accounts/ledger/LedgerEntry.h"
#include "accounts/ledger_ui/TF_Bed_Bes.h"
#include "core/errors/InputError.h"
#include "core/module/ModalWindows.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"


namespace clinic::accounts {

void registerLedgerWindows() {
    // Every caller (payment, receipt, the warehouse's credit button) needs the accounting right.
    modules::addWindow("TF_Bed_Bes", [](AppState& state, QWidget* parent) -> QWidget* {
        try {
            // The right is checked at each opening, not at registration. A refusal is told to the
            // user and gives nullptr, which the opener must expect.
            accounts::ledger::requireOpen(state);
        } catch (const InputError& e) {
            prompting::tell(parent, e.message());
            return nullptr;
        }
        return new TF_Bed_Bes(state, parent);
    });
    modules::registerModalWindow<TF_Babat_item>("TF_Babat_item");
    modules::registerModalWindow<TF_Babat_item_Select>("TF_Babat_item_Select");
}

}  // namespace clinic::accounts
