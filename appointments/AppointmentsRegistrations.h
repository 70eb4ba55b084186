#pragma once
// The windows, menu entries and named routines each part of the subsystem registers.
namespace clinic::appointments {
void registerBookWindow();      // TF_Vaght_Dehi (N_Vaght_Dehi, SB_Vaght_Dehi) and its hooks
void registerQueueWindows();    // the waiting-room display (N_Vaghtha_Namayesh)
void registerExportAtExit();    // Export_Auto_Vaght_Dehi_Morajeat
}  // namespace clinic::appointments
