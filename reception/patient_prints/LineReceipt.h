#pragma once
// "قبض A5": the current visit line's receipt, two copies on one sheet, previewed.
#include "reception/admission/DeskMenu.h"

namespace clinic::reception::patientprints {

// A line being typed is saved first; no current line prints nothing.
void printLineReceipt(admission::DeskView& v);

}  // namespace clinic::reception::patientprints
