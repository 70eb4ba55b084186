/*
 * Registers the cash desk window under the name TF_Sandogh, with a factory that builds it as a
 * child of the given parent widget.
 */
#include "reception/cashdesk/CashDeskRegistration.h"
#include "reception/cashdesk_ui/TF_Sandogh.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"

namespace clinic::reception::cashdesk {


void registerCashDesk() {
    modules::addWindow("TF_Sandogh", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Sandogh(state, parent);
    });
}

}  // namespace clinic::reception::cashdesk
