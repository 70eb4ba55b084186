#pragma once
// N_Save_noskheh_bimeh_salamt_iranian "ذخیره نسخه در  بیمه سلامت ایرانیان": the current
// patient's prescription sent to the national health-insurance service, which knows the
// patient by national code and mobile number.
#include "reception/admission/DeskMenu.h"

namespace clinic::reception::listops {

// The routine of the insurance desk that sends it: arguments national code and mobile; it
// returns the summary text to show.
inline constexpr const char* SendPrescription = "BSI_Sabt_Noskheh";

// Empty when the national code (exactly 10 characters) and mobile (more than 9) can be sent,
// else the message to show.
QString nationalPrescriptionRefusal(const QString& codeMeli, const QString& mobile);

// The checks, then the service's summary shown (or the message that it is not available).
void Save_Noskheh_Bimeh_Salamat(admission::DeskView& v);

}  // namespace clinic::reception::listops
