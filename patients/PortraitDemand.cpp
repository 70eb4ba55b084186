/*
 * Decides whether a portrait must be asked for; the check at closing first narrows the case to the
 * newest patient, then defers to the check at saving.
 */
#include "patients/PortraitDemand.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "patients/PatientCodes.h"
#include "patients/portrait/Portrait.h"

namespace clinic::patients {

bool portraitDemandedOnSave(Database& db, const AppState& state, qint64 code) {
    if (code == 0 || !settingFlag(db, "settingc", "required_aks_bimar")) return false;
    if (!state.right("ab_insert_bimar") && !state.right("AB_Edit_Bimar")) return false;
    return !portrait::Has_Aks_Bimar(db, code);
}

bool portraitDemandedOnClose(Database& db, const AppState& state, qint64 code, int listedRows, int digitLimit) {
    // If the next free code is 501, only patient 500 passes.
    if (listedRows != 1 || code + 1 != New_Code_Bimar_Ragham(db, digitLimit)) return false;
    return portraitDemandedOnSave(db, state, code);
}

}  // namespace clinic::patients
