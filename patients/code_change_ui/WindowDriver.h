#pragma once
// A test stands in for the user of a modal window: when a driver is set, the window is shown
// without its own event loop and the driver types and presses what it needs.
#include <functional>

namespace clinic::patients {

template <class Window>
std::function<void(Window&)>& windowDriver() {
    static std::function<void(Window&)> driver;
    return driver;
}

// Shows the window modally, or hands it to the test's driver.
template <class Window>
void runModal(Window& w) {
    if (!windowDriver<Window>()) {
        w.exec();
        return;
    }
    w.show();   // what showing does (proposals, focus) happens as it would
    windowDriver<Window>()(w);
    if (w.isVisible()) w.close();
}

}  // namespace clinic::patients
