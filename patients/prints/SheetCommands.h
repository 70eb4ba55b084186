#pragma once
// Show, Design, Target and (for the booklet) Print of the registry's editable sheets.
// Show and Print first check that there is something to print: the current patient, or a
// listed one, or a debtor; otherwise they say so and print nothing. The booklet's Show and
// Print first open the patient parameters window and go on only when it was confirmed.
#include "patients/prints/Sheets.h"

namespace clinic::patients::prints {

enum class SheetCommand { Show, Design, Target, Print };

// The booklet's parameters window, opened by name.
inline constexpr const char* kBookletParameters = "TF_bimar_parametr";

void runSheet(RegistryView& v, Sheet s, SheetCommand c);

}  // namespace clinic::patients::prints
