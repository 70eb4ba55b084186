#pragma once
// The admission menu's command that rebuilds the patients' notes from their visits.
#include "reception/patient_notes/PatientNotes.h"

namespace clinic::reception::admission { struct DeskView; }

namespace clinic::reception::patientnotes {

// The messages of the command.
namespace msg {
QString start();
QString noRight();
QString stopped(const RebuildResult& r);
}  // namespace msg

// The command over a given progress (the window shows a dialog; tests pass their own).
// Refused without `admin`.
void rebuildFromDesk(reception::admission::DeskView& v, const Progress& progress);
// The menu item's run: the same with a progress dialog that can cancel.
void Update_Tozihat_Bimaran(reception::admission::DeskView& v);
void registerPatientNotes();

}  // namespace clinic::reception::patientnotes
