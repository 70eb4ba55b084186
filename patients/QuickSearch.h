#pragma once
// Quick patient search and registration (the reception's short road to a patient): find
// by name, surname and father's name, or by the personnel number, insurance number,
// national code or barcode read from a card; register on the spot when nothing is found.
// The caller passes its inputs; nothing is inherited from an earlier caller.
#include "core/db/Row.h"
#include "patients/PatientRecord.h"
#include "patients/PatientSearch.h"
#include <vector>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

// What a desk hands to the quick search (Sh_Kargozini_Jostejo, Sh_Bimeh_Jostejo, Kart_Jostejo).
struct QuickSearchInputs {
    QString sh_kargozini;
    QString sh_bimeh;
    QString kart;   // whole card text: first 10 characters national code, first 16 insurance number
};

// The boxes of the quick registration.
struct QuickBoxes {
    QString name, famil, pedar, code_meli, tavalod, sh_bimeh, sh_kargozini, barcode, mobil, address, bimari_khas;
    qint64 code_gens = 1, code_bimeh = 0;
};

struct QuickSettings {
    bool sabte_sarie_bimar = false;                // register while the surname is typed
    bool Address_Mobil_Dar_Paziresh_Sari = false;  // mobile, address and special-disease boxes
    bool sabte_sarie_visit_pezeshk = false;        // doctor row box
    qint64 code_gens = 1, code_bimeh = 0;          // the centre's defaults for the two boxes
};
QuickSettings loadQuickSettings(Database& db);

// Boxes filled from the card text when the window shows.
QuickBoxes primedBoxes(const QuickSearchInputs& in, const QuickSettings& s);
// The card search: personnel number, insurance number (with the national code), barcode,
// any of them. Empty when the caller passed neither a personnel nor an insurance number.
bool hasPrimedSearch(const QuickSearchInputs& in);
PatientFilter primedFilter(Database& db, const QuickSearchInputs& in);
Rows primedSearch(Database& db, const QuickSearchInputs& in);   // every match
// The question to update the insurance number of every patient with the card's national
// code is offered when the card search found rows and the card text has 16 characters.
bool offersInsuranceUpdate(const QuickSearchInputs& in, size_t found);
QString insuranceUpdateQuestion();
QString updatedMessage(int n);
// Updates sh_bimeh of every patient with the card's national code (none without a card's
// ten-character national code).
int updateInsuranceFromCard(Database& db, const QuickSearchInputs& in);

// Search by the three names (all required), narrowed by the caller's numbers.
QString namesMissingMessage();
bool namesComplete(const QuickBoxes& b);
PatientFilter namesFilter(Database& db, const QuickBoxes& b, const QuickSearchInputs& in);
Rows searchByNames(Database& db, const QuickBoxes& b, const QuickSearchInputs& in);   // every match
// Incremental search by name and surname while the surname is typed.
PatientFilter typingFilter(Database& db, const QuickBoxes& b, const QuickSearchInputs& in);
Rows searchWhileTyping(Database& db, const QuickBoxes& b, const QuickSearchInputs& in);   // every match
// The window lists a search a page at a time (as the registry does), however many match;
// the Rows forms above read every match at once.

// Patients that look like the one about to be registered: same national code, or same
// name, surname and father's name (folded).
Rows likelyDuplicates(Database& db, const QuickBoxes& b);
QString duplicateQuestion(const Rows& dups);

struct QuickAddResult {
    qint64 code = 0;
    QString refusal;
    QString ageMessage;   // the birth date had a form the age rule does not read, or named no day
};
// Registers the patient (Add_Bimar_Kholase). Codes: smallest minus one with
// settingc.code_manfi_sabte_sari_bimar, else the largest of all codes plus one.
QuickAddResult addBimarKholase(Database& db, AppState& state, const QuickBoxes& b);

// Hand-back when the window closes (the picker rules; Esc hands back 0).
void quickHandBack(AppState& state, bool listOpen, const PatientRecord* current, bool escape);

}  // namespace clinic::patients
