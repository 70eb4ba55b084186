// Placeholders until the booking and cancelling windows land.
#include "appointments/ui/BookCommands.h"

namespace clinic::appointments {
// Ignores the draft and returns a value-initialised outcome, so no booking is made.
BookingDialogOutcome runBookingDialog(AppState&, QWidget*, BookingDraft, const BookView&) { return {}; }
// False tells the caller that no slot was cancelled.
bool cancelCurrentSlot(AppState&, QWidget*, const BookView&) { return false; }
void showCancelledList(AppState&, QWidget*) {}
void messageForCurrentSlot(AppState&, QWidget*, const BookView&) {}
void messagesForListed(AppState&, QWidget*, const BookView&) {}
// Also false, with the listed slots left as they are.
bool cancelAllListed(AppState&, QWidget*, const BookView&) { return false; }
}  // namespace clinic::appointments
