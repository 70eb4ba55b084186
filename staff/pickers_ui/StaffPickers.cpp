/*
 * Opens the picker windows modally and returns the code they leave in AppState. The state carries
 * the choice between window and caller, so a code set earlier can come back when nothing is
 * chosen.
 */
#include "staff/pickers_ui/StaffPickers.h"
#include "core/db/Database.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "staff/assistants_ui/TForm_Dastyaran.h"
#include "staff/rota_ui/TF_Nobat_Pezeshkan.h"
#include "staff/doctors_ui/TF_Tarif_Pezeshk.h"
#include "staff/DoctorDetails.h"

namespace clinic::staff {

qint64 pickFromRota(AppState& state, QWidget* parent) {
    TF_Nobat_Pezeshkan w(state, parent);
    // Both tests are needed: an accepted window may still leave no code above 0, and a cancelled
    // one may leave an older code standing.
    if (w.exec() == QDialog::Accepted && state.Code_Pezeshk_Entekhabi > 0) {
        // The desks that take a doctor read the specialty and name with the code, as the
        // doctor picker hands them back.
        const staff::DoctorDetails d = staff::doctorDetails(*state.db, state.Code_Pezeshk_Entekhabi);
        state.Name_Pezeshk_Entekhabi = d.name_pezeshk;
        state.Code_Takhasos_Entekhabi = d.code_takhasos;
    }
    return state.Code_Pezeshk_Entekhabi;
}

bool doctorsByRota(const AppState& state) {
    return settingFlag(*state.db, "setting", "select_pezeshk_Be_Nobat");
}

qint64 pickDeskDoctor(AppState& state, QWidget* parent) {
    return doctorsByRota(state) ? pickFromRota(state, parent) : pickDoctor(state, parent);
}

qint64 pickAssistant(AppState& state, QWidget* parent) {
    TForm_Dastyaran w(state, parent);
    // The result of exec is not used; the code in state alone tells the choice.
    w.exec();
    return state.Code_Dastyar_Entekhabi;
}

}  // namespace clinic::staff
