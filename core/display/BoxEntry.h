#pragma once
// A box the program moves the focus into (the Enter chains of the desks, a refused save
// pointing at its box) selects what it holds, as Tab does: the receptionist types the new
// value over the old one. Without it a box holding "0" that Enter brought the focus to took
// "12345" as "012345", and one holding "3704" took "5000" as "37045000". A click still puts
// the caret where the mouse is.
class QApplication;
class QObject;

namespace clinic::display {

// The event filter, for the application or for one window in a test.
QObject* makeBoxEntrySelection(QObject* parent);
// For the whole program, once at start.
void installBoxEntrySelection(QApplication& app);

}  // namespace clinic::display
