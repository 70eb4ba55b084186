#pragma once

namespace clinic {
// Registers the dental chart window TF_Tarhe_Dandan with the window registry.
void registerChartWindow();
}  // namespace clinic
