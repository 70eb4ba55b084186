/*
 * Adds a factory to the window registry, which builds the treatment-plan window for the AppState
 * and parent it is handed.
 */
#include "dental/plan_ui/PlanWindow.h"
#include "core/module/Registry.h"
#include "dental/plan_ui/TF_tarhe_darman.h"

namespace clinic::dental {

void registerPlanWindow() {
    modules::addWindow("TF_tarhe_darman",
                       [](AppState& state, QWidget* parent) -> QWidget* { return new TF_tarhe_darman(state, parent); });
}

}  // namespace clinic::dental
