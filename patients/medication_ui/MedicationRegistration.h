#pragma once
namespace clinic::patients::medication {
// The medication lists window TF_masraf_daro, opened by its class name.
void registerMedicationLists();
}  // namespace clinic::patients::medication
