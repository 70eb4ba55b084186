#pragma once

namespace clinic::dental {

// Registers the dental chart window TF_Tarhe_Dandan with the window registry.
void registerChartWindow();

}  // namespace clinic::dental
