#pragma once
// The registry's listed patients as the printed sheets and layouts read them: every column
// of bimaran in the list's order, plus the insurer's name (name_bimeh).
#include "core/export/DataTable.h"
#include "patients/PatientRecord.h"

namespace clinic::patients {
struct RegistryView;
}

namespace clinic::patients::prints {

DataTable listedPatients(RegistryView& v);
// The current patient's whole row as stored, with name_bimeh; the view's row when the
// patient is not stored (yet).
PatientRecord currentPatient(RegistryView& v);
// The message of a print over an empty list (nothing is printed then).
QString emptyListMessage();
// The message of a print of the current patient when there is none.
QString noPatientMessage();

}  // namespace clinic::patients::prints
