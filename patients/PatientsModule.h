#pragma once
namespace clinic::patients {

// Registers the patients subsystem: its migrations ("patients": the patient table bimaran
// with its indexes and search keys, the settings columns the patient windows read, the
// audit columns the registry writes) and the menu entry of the patient registry. Call once
// at start, after the core, messaging and staff modules.
void registerPatientsModule();

}  // namespace clinic::patients
