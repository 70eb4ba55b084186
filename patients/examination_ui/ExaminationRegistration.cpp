/*
 * Forwards to the window's own registration, so callers need not include its header.
 */
#include "patients/examination_ui/ExaminationRegistration.h"
#include "patients/examination_ui/TF_Examination.h"

namespace clinic::patients::examination {

void registerExamination() { registerExaminationWindow(); }

}  // namespace clinic::patients::examination
