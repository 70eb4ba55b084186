/*
 * Registers the medical record window by name, with a factory that builds a new window on each
 * call under the given parent.
 */
#include "patients/medical_record_ui/MedicalRecordRegistration.h"

#include "core/module/Registry.h"
#include "patients/medical_record_ui/TF_Parvande_Bimar.h"

namespace clinic::patients::medicalrecord {

void registerMedicalRecord() {
    modules::addWindow("TF_Parvande_Bimar",
                       [](AppState& s, QWidget* parent) -> QWidget* { return new TF_Parvande_Bimar(s, parent); });
}

}  // namespace clinic::patients::medicalrecord
