/*
 * Opens the period window on the stack and waits in exec() until it closes; registerCeilingDesk()
 * must run first for the patients' hook to reach it.
 */
#include "insurance/ceilings_ui/CeilingDesk.h"
#include "insurance/ceilings/CeilingOperations.h"
#include "insurance/ceilings_ui/TF_Bimeh_Sarjam_Period.h"
#include "patients/registry_ui/PatientHooks.h"

namespace clinic::insurance::ceilings {

void Show_Bimeh_Sarjam_Period(AppState& state, QWidget* parent) {
    TF_Bimeh_Sarjam_Period w(state, parent);
    w.setWindowState(Qt::WindowMaximized);
    w.exec();
}

void registerCeilingDesk() {
    registerCeilingOperations();
    patients::hooks::insurancePeriods() = Show_Bimeh_Sarjam_Period;
}

}  // namespace clinic::insurance::ceilings
