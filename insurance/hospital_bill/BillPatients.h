#pragma once
// The bill's national code and birth date against the patient registry: taking a known
// patient's identity into a new bill, and adding the bill's person as a new patient.
#include "core/db/Database.h"
#include "insurance/hospital_bill/BillRecord.h"

namespace clinic {
struct AppState;
}

namespace clinic::insurance::hospital {

// The first patient with this national code; empty Row when none.
Row patientByNationalCode(Database& db, const QString& codeMeli);
// " name famil پ pedar ت tavalod  موجود در لیست استفاده شود ؟ "
QString useListedPatientQuestion(const Row& patient);
// name, famil, pedar, sh_bimeh as shomareh_bimeh, tavalod as tarikh_tavalod.
void takePatient(BillRecord& bill, const Row& patient);

// " name famil پ pedar ت birthDate به لیست اضافه شود ؟"
QString addPatientQuestion(const BillRecord& bill, const QString& birthDate);

struct NewPatientOutcome {
    qint64 code_bimar = 0;
    QString refusal;   // non-empty: nothing was written
};
// Adds the bill's person to the registry through the patients desk (its code series, its
// checks and audit): names, national code, insurance number, the typed birth date, and the
// sex of the bill's male/female boxes (female only when just that box is ticked).
NewPatientOutcome addPatientFromBill(Database& db, AppState& state, const BillRecord& bill, const QString& birthDate);

}  // namespace clinic::insurance::hospital
