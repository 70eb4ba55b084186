#include "appointments/AppointmentsRegistrations.h"
#include "appointments/queue_ui/TF_Vaght_Namayesh.h"
#include "core/module/Registry.h"

namespace clinic::appointments {

void registerQueueWindows() {
    // The display runs beside the desk, not modally: the entry is registered with its own
    // way of opening, which the menu prefers to the catalog's.
    MenuEntry e;
    e.menu = menus::File;
    e.objectName = "N_Vaghtha_Namayesh";
    e.caption = QStringLiteral("    نمايش وقتها ");
    e.open = [](AppState& state, QWidget* main) { showWaitingRoomDisplay(state, main); };
    modules::addMenuEntry(e);
    // Others that open it by its class name get the same window; it is shown already.
    modules::addWindow("TF_Vaght_Namayesh", [](AppState& state, QWidget* main) -> QWidget* {
        showWaitingRoomDisplay(state, main);
        return nullptr;
    });
}

}  // namespace clinic::appointments
