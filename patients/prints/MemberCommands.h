#pragma once
// The printed-list commands of the registry: cards, envelopes, the referral letter and
// the list with debt, each asking first and printing nothing over an empty list.
#include "patients/prints/MemberLayouts.h"

namespace clinic::patients {
struct RegistryView;
}

namespace clinic::patients::prints {

// The routine that writes the dependants' text of the listed patients (another desk's);
// the cards call it, by name, with the listed codes before printing.

void printCards(RegistryView& v, CardKind kind);
void printEnvelopes(RegistryView& v);
void printReferral(RegistryView& v);
void printDebtList(RegistryView& v);

}  // namespace clinic::patients::prints
