#pragma once
// The parties register (TF_Moshtari, a single-instance child of the main window) and the
// party picker (TF_Moshtari_Kholase, modal), reachable by class name from the menu and by
// window name from desks that do not link the accounts desk.
namespace clinic::accounts {

void registerPartyWindows();

}  // namespace clinic::accounts
