#pragma once
// What the pharmacy desk looks up: a drug of the sheet insurer's catalogue by its row number,
// link code or bar code (chosen by the length of what was typed), the patient by insurance
// number with the age and sex the sheet copies, a new patient registered through the patient
// registry's save, and the sheet lists of the list tab. Every typed text is a bound value.
#include "warehouse/pharmacy/PharmacySheets.h"

namespace clinic::warehouse::pharmacy {

// ---------------------------------------------------------------- drugs

enum class DrugKey { RowNumber, LinkCode, BarCode };
// 4 characters or fewer: the row number; 5 to 7: the link code; more: the bar code.
DrugKey drugKeyFor(const QString& trimmed);

struct Drug {
    qint64 code_darman = 0;
    bool not_bimeh = false;
    QString name_darman;
};
// The one catalogue row of the insurer (and of the department when it is above 0) that the
// text names; nullopt when none or several match.
std::optional<Drug> drugByCode(Database& db, qint64 code_bimeh, qint64 department, const QString& text);

// ---------------------------------------------------------------- patients

struct PatientMatch {
    qint64 code_bimar = 0;       // the first match, 0 when none
    qint64 count = 0;            // above 1: tell the user (texts::SharedInsuranceNumber)
};
// Code_Bimar_Ba_Sh_Bimeh.
PatientMatch patientByInsuranceNumber(Database& db, qint64 code_bimeh, const QString& sh_bimeh);
// Sen_Gens_Be_Noskheh: the patient's age and sex into the sheet (0 when not found).
void takeAgeAndSex(Database& db, Sheet& s);

struct NewPatient {
    qint64 code_bimar = 0;
    QString refusal;             // non-empty: nobody was registered
    bool firstCode = false;      // the registry had no patient: tell texts::FirstPatientCode
};
// Sabt_Bimar_Jadid_Darokhaneh: the sheet's insurer, age, sex and insurance number with the
// typed names, father's name "000", the working date; code largest + 1 given by the
// registry's save, inside its transaction.
NewPatient registerPatient(Database& db, AppState& state, const Sheet& s, const QString& famil, const QString& name);

// ---------------------------------------------------------------- sheet lists

// Every list has the sheet's columns and name_bimar.
// At opening: the newest 100 sheets of the pharmacy department (of every one when none).
Rows newestSheets(Database& db, qint64 department);
// By patient code as typed (not a whole number: none), every department.
Rows sheetsOfPatient(Database& db, const QString& code_bimar);
// By insurance number, every department, oldest first.
Rows sheetsByInsuranceNumber(Database& db, const QString& sh_bimeh);
// By sheet number as typed (not a whole number: none).
Rows sheetByNumber(Database& db, const QString& code_noskheh);

// "جستجو و گزارش مديريتي": prescription dates (one bound: that day; both: the inclusive
// period), file number and patient code when filled; the pharmacy department; oldest first.
struct SheetFilter {
    QString fromDate, toDate, sh_parvandeh, code_bimar;
};
Rows searchSheets(Database& db, qint64 department, const SheetFilter& f);

}  // namespace clinic::warehouse::pharmacy
