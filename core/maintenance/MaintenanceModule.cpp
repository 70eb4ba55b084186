#include "core/maintenance/MaintenanceModule.h"
#include "core/maintenance_ui/TDynamics_Operation_F.h"
#include "core/module/Registry.h"

namespace clinic::maintenance {

void registerDynamicsOperationEntry() {
    MenuEntry e;
    e.menu = QString::fromLatin1(menus::Other);
    e.objectName = "DynamicsOperation1";
    e.caption = QStringLiteral("Dynamics Operation");
    e.right = kRight;
    e.refusal = kRefusal;
    e.order = 900;
    e.open = [](AppState& state, QWidget* mainWindow) {
        TDynamics_Operation_F w(state, mainWindow);
        w.exec();
    };
    modules::addMenuEntry(e);
}

}  // namespace clinic::maintenance
