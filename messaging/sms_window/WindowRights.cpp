/*
 * Answers the window's permission questions from the rights held in AppState, with mayOpen built
 * on the two narrower checks.
 */
#include "messaging/sms_window/WindowRights.h"
#include "core/state/AppState.h"

namespace clinic::messaging::smswindow {

bool maySend(const AppState& state) { return state.right(SendRight); }
bool mayReceive(const AppState& state) { return state.right(ReceiveRight); }
bool mayOpen(const AppState& state) { return maySend(state) || mayReceive(state); }

}  // namespace clinic::messaging::smswindow
