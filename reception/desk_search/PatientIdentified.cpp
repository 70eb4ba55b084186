#include "reception/desk_search/PatientIdentified.h"
#include "core/state/AppState.h"

namespace clinic::desk_search {

void onExactPatientMatch(AppState& state) { state.handOver.insert(CardAuthenticationKey, true); }

void onNoExactPatientMatch(AppState& state) { state.handOver.insert(CardAuthenticationKey, false); }

void clearCardAuthentication(AppState& state) { state.handOver.remove(CardAuthenticationKey); }

bool patientAuthenticatedWithCard(const AppState& state) {
    return state.handOver.value(CardAuthenticationKey).toBool();
}

}  // namespace clinic::desk_search
