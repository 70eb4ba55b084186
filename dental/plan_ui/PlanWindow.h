#pragma once
// The treatment-plan window's registration: the main menu opens `TF_tarhe_darman` by its
// class name as a single-instance child, and admission's tooth picker entry is not touched.
namespace clinic::dental {
void registerPlanWindow();
}  // namespace clinic::dental
