/*
 * A timer samples the active modal window ten times a second, and one that stays on top for the
 * whole limit is closed and recorded as a test failure. The limit is one shared value, set from
 * the environment at the start and swapped by a ModalLimit while it lives.
 */
#include "core/testing/ModalGuard.h"
#include "core/testing/Dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace clinic::test {

namespace {

std::chrono::milliseconds g_limit = kModalLimit;

// The modal window on top and since when it has been.
struct Watch {
    // Turns null when the window is deleted, so a new window at the same address is not taken for
    // the old one.
    QPointer<QWidget> top;
    qint64 since = 0;
};

void look(Watch& w) {
    QWidget* now = QApplication::activeModalWidget();
    const qint64 clock = QDateTime::currentMSecsSinceEpoch();
    if (now != w.top || !now) {
        w.top = now;
        w.since = clock;
        return;
    }
    if (clock - w.since < g_limit.count()) return;
    const QString closed = closeTopModal();
    // The next look starts the clock afresh, so a window still up gets a full limit before another
    // failure.
    w.top = nullptr;
    ADD_FAILURE() << "the test sat in a modal window for more than " << g_limit.count() << " ms: "
                  << closed.toStdString() << " (closed so that the run goes on)";
}

}  // namespace

void startModalGuard() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("CLINIC_TEST_MODAL_SECONDS", &ok);
    if (ok && seconds > 0) g_limit = std::chrono::seconds(seconds);
    static Watch watch;
    auto* timer = new QTimer(qApp);
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, [] { look(watch); });
    timer->start();
}

ModalLimit::ModalLimit(std::chrono::milliseconds limit) : m_saved(g_limit) { g_limit = limit; }
// Nested limits unwind correctly only in reverse order of creation, as scopes do.
ModalLimit::~ModalLimit() { g_limit = m_saved; }

}  // namespace clinic::test
