/*
 * Supplies registerMedicationLists as a call that does nothing and returns at once.
 */
#include "patients/medication/MedicationRegistration.h"

namespace clinic::patients::medication {

void registerMedicationLists() {}

}  // namespace clinic::patients::medication
