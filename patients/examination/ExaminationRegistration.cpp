/*
 * Forwards one registration call to the examination window's own registration function.
 */
#include "patients/examination/ExaminationRegistration.h"
#include "patients/examination/TF_Examination.h"

namespace clinic::patients::examination {

void registerExamination() { registerExaminationWindow(); }

}  // namespace clinic::patients::examination
