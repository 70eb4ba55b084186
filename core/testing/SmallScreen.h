#pragma once
// A 1366×768 screen for the window tests that check a window fits one: the program's type and
// screen fit are in force while it lives, and the former type comes back when it goes.
#include "core/display/ScreenFit.h"

#include <QApplication>
#include <QFont>
#include <QSize>

namespace clinic::test {

class SmallScreen {
public:
    SmallScreen() : m_before(QApplication::font()) {
        display::installScreenFit(*qApp);
        QApplication::setFont(display::programFont(m_before));
    }
    ~SmallScreen() { QApplication::setFont(m_before); }
    SmallScreen(const SmallScreen&) = delete;
    SmallScreen& operator=(const SmallScreen&) = delete;
    // The main window's work area beside its panels on that screen, without a task bar.
    static QSize deskArea() { return {1366 - 170, 768 - 70}; }

private:
    QFont m_before;
};

}  // namespace clinic::test
