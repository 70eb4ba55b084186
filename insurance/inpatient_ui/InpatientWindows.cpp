#include "insurance/inpatient_ui/InpatientWindows.h"

namespace clinic::inpatient {
void registerInpatientWindows() {}
}  // namespace clinic::inpatient
