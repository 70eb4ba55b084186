#include "reception/desk_search/PatientIdentified.h"
#include "core/state/AppState.h"

namespace clinic::reception::desksearch {

void onExactPatientMatch(AppState& state) { state.handOver.insert(CardAuthenticationKey, true); }

void onNoExactPatientMatch(AppState& state) { state.handOver.insert(CardAuthenticationKey, false); }

void clearCardAuthentication(AppState& state) { state.handOver.remove(CardAuthenticationKey); }

bool patientAuthenticatedWithCard(const AppState& state) {
    return state.handOver.value(CardAuthenticationKey).toBool();
}

}  // namespace clinic::reception::desksearch
