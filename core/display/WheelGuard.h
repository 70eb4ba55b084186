#pragma once
// A list box the user is not working in leaves the mouse wheel to the page around it. On a
// small screen the desks' pages scroll, and a wheel turned over the laboratory desk's sex box
// to reach the lines below changed the order's sex from "مرد" to "زن" instead of scrolling.
// A list box that holds the focus still takes the wheel, as the user chose to work in it.
class QApplication;
class QObject;

namespace clinic::display {

// The event filter, for the application or for one window in a test.
QObject* makeWheelGuard(QObject* parent);
// For the whole program, once at start.
void installWheelGuard(QApplication& app);

}  // namespace clinic::display
