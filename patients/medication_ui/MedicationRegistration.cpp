/*
 * Registers a factory under the window's class name; a window is built on the given state and
 * parent only when the factory runs.
 */
#include "patients/medication_ui/MedicationRegistration.h"
#include "core/module/Registry.h"
#include "patients/medication_ui/TF_masraf_daro.h"

namespace clinic::patients::medication {

void registerMedicationLists() {
    modules::addWindow("TF_masraf_daro", [](AppState& s, QWidget* parent) -> QWidget* { return new TF_masraf_daro(s, parent); });
}

}  // namespace clinic::patients::medication
