/*
 * Registers the episode window and the inpatient settings window by name, each with a function
 * that creates it on demand for the given login state and parent.
 */
#include "insurance/inpatient_ui/InpatientWindows.h"
#include "insurance/inpatient_ui/TF_Bastari.h"
#include "insurance/inpatient_ui/TF_Tanzimat_Bastari.h"
#include "core/module/Registry.h"

namespace clinic::insurance::inpatient {

void registerInpatientWindows() {
    modules::addWindow("TF_Bastari", [](AppState& s, QWidget* p) -> QWidget* { return new TF_Bastari(s, p); });
    modules::addWindow("TF_Tanzimat_Bastari",
                       [](AppState& s, QWidget* p) -> QWidget* { return new TF_Tanzimat_Bastari(s, p); });
}

}  // namespace clinic::insurance::inpatient
