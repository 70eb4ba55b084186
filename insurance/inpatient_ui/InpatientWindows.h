#pragma once
// Registers the episode window TF_Bastari and the settings window TF_Tanzimat_Bastari under
// the names the main menu opens.
namespace clinic::insurance::inpatient {
void registerInpatientWindows();
}
