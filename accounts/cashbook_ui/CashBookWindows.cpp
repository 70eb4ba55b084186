/*
 * Registers a factory for the cash-book window under its class name; each call builds a new window
 * for the given parent.
 */
#include "accounts/cashbook_ui/CashBookWindows.h"
#include "accounts/cashbook_ui/TF_Hesab_Sandogh.h"
#include "core/module/Registry.h"

namespace clinic::accounts {

void registerCashBookWindows() {
    modules::addWindow("TF_Hesab_Sandogh", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Hesab_Sandogh(state, parent);
    });
}

}  // namespace clinic::accounts
