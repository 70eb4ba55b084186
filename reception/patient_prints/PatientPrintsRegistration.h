#pragma once
// The patient's prints in the admission window's pop-up: statements, invoices, receipts and
// the record card under "قبض", and all the patient's lines under "عملیات خاص".
namespace clinic::reception::patientprints {

void registerPatientPrints();

}  // namespace clinic::reception::patientprints
