#pragma once
// The patient windows other desks open.
#include "patients/QuickSearch.h"

class QWidget;

namespace clinic {
struct AppState;

// The patient registry / patient picker TF_Bimaran, modal. code: 0 opens the newest
// hundred patients, another code that patient's record. Returns Code_Bimar_Entekhabi
// (0: nothing chosen); Name_Bimar_Entekhabi and Code_Bimeh_Entekhabi come with it.
}  // namespace clinic

namespace clinic::patients {

qint64 openPatientRegistry(AppState& state, QWidget* parent, qint64 code);
inline qint64 pickPatient(AppState& state, QWidget* parent) { return openPatientRegistry(state, parent, 0); }

// The quick search TF_Fast_Search_Bimarn, modal, with the caller's inputs. Returns
// Code_Bimar_Entekhabi; Radif_Pezeshk_Entekhabi holds the doctor row typed for a quick
// visit (0: none).
qint64 quickSearchPatient(AppState& state, QWidget* parent, const patients::QuickSearchInputs& inputs);

}  // namespace clinic::patients
