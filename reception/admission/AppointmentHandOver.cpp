/*
 * Checks both codes before either reaches the shared AppState, so a refusal keeps the earlier
 * pair; an empty string means the visit was handed over.
 */
#include "reception/admission/AppointmentHandOver.h"
#include "core/state/AppState.h"

namespace clinic::reception::admission {

QString unknownVisitForAppointment() { return QStringLiteral("  کد بیمار و کد مراجعه نامشخص است  "); }

QString handVisitToAppointments(AppState& state, qint64 code_morajeh, qint64 code_bimar) {
    if (code_morajeh == 0 || code_bimar == 0) return unknownVisitForAppointment();
    state.Code_Bimar_Entekhabi = code_bimar;
    state.Code_Morajeh_Vaght_Dehi = code_morajeh;
    return {};
}

}  // namespace clinic::reception::admission
