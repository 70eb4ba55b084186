/*
 * Makes the dental chart window known to the window registry, which builds it on request through
 * the factory given here.
 */
#include "dental/chart_ui/RegisterChartWindow.h"
#include "dental/chart_ui/TF_Tarhe_Dandan.h"
#include "core/module/Registry.h"

namespace clinic::dental {

void registerChartWindow() {
    modules::addWindow("TF_Tarhe_Dandan", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Tarhe_Dandan(state, parent);
    });
}

}  // namespace clinic::dental
