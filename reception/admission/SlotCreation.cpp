/*
 * Hands the doctor and day unchecked to createTiming of the admission services and returns its
 * reply text unchanged.
 */
#include "reception/admission/SlotCreation.h"
#include "reception/admission/AdmissionServices.h"
#include "reception/admission/DeskContext.h"

namespace clinic::reception::admission {

QString Create_Timeing_Pezeshk(DeskContext& ctx, qint64 codePezeshk, const QString& tarikh) {
    return services().createTiming(ctx, codePezeshk, tarikh);
}

}  // namespace clinic::reception::admission
