#pragma once
// Whether the desk's current patient was identified by his card number: the number search
// sets it for exactly one patient holding the whole number, and clears it otherwise. The
// credit discount reads it (a credit is only granted to a patient who showed his card).
namespace clinic {
struct AppState;
}

namespace clinic::reception::desksearch {

void onExactPatientMatch(AppState& state);
void onNoExactPatientMatch(AppState& state);
bool patientAuthenticatedWithCard(const AppState& state);
// A credit was booked, or the patient was looked up some other way: the card counts no more.
void clearCardAuthentication(AppState& state);

}  // namespace clinic::reception::desksearch
