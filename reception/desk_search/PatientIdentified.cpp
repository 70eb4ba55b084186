/*
 * Keeps the card identification as one flag in the shared application state. Each new number
 * search must set or clear it, or the flag of an earlier patient would stay.
 */
#include "reception/desk_search/PatientIdentified.h"
#include "core/state/AppState.h"

namespace clinic::reception::desksearch {

void onExactPatientMatch(AppState& state) { state.reception.Person_authenticate_with_Card = true; }

void onNoExactPatientMatch(AppState& state) { state.reception.Person_authenticate_with_Card = false; }

void clearCardAuthentication(AppState& state) { state.reception.Person_authenticate_with_Card = false; }

bool patientAuthenticatedWithCard(const AppState& state) {
    return state.reception.Person_authenticate_with_Card;
}

}  // namespace clinic::reception::desksearch
