#pragma once
// The national health-insurance service's entries: the window (menu item
// N_bimeh_salamat_iranian), the named routines the patient registry and admission call
// (BSI_Estelam_Bimeh, BSI_Sabt_Noskheh: national code and mobile in, the summary text out)
// and the settings load after login (Load_Bimeh_Salamat_Iranian_Set).
class QWidget;

namespace clinic {
struct AppState;
}

namespace clinic::insurance::nationalservice {

inline constexpr const char* CoverageHook = "BSI_Estelam_Bimeh";
inline constexpr const char* PrescriptionHook = "BSI_Sabt_Noskheh";
inline constexpr const char* LoadSettingsHook = "Load_Bimeh_Salamat_Iranian_Set";
inline constexpr const char* WindowClass = "Tbimeh_salamat_iranian_f";

// Reads the settings row into the run's client (Load_Bimeh_Salamat_Iranian_Set).
void loadSettings(AppState& state);
// The window as a single-instance child of the main window, brought to the front when open.
void showWindow(AppState& state, QWidget* mainWindow);

void registerNationalService();

}  // namespace clinic::insurance::nationalservice
