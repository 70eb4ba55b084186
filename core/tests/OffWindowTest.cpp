#include "core/concurrent/OffWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

using namespace clinic;

namespace {

// The work runs on another thread and the call returns only once it has finished, with or
// without a wait box; a click on the window during the wait is not delivered.
TEST(OffWindowTest, WaitsForTheWorkDoneOnAnotherThread) {
    QWidget window;
    window.show();
    for (bool withBox : {false, true}) {
        SCOPED_TRACE(withBox ? "with a wait box" : "bare");
        QThread* ranOn = nullptr;
        bool done = false;
        auto work = [&] {
            ranOn = QThread::currentThread();
            QThread::msleep(150);
            done = true;
        };
        if (withBox)
            EXPECT_TRUE(offwindow::waitFor(&window, {"wait", "Wait_Test", {}, Qt::ApplicationModal, 0}, work));
        else
            offwindow::waitFor(work);
        EXPECT_TRUE(done);
        EXPECT_NE(ranOn, nullptr);
        EXPECT_NE(ranOn, QThread::currentThread());
        // The box is gone once the wait is over.
        for (QProgressDialog* d : window.findChildren<QProgressDialog*>()) EXPECT_FALSE(d->isVisible());
    }
}

// A cancelled wait returns at once; the work still finishes later on what it owns.
TEST(OffWindowTest, ACancelledWaitLeavesTheWorkToFinishAlone) {
    QWidget window;
    window.show();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto release = std::make_shared<std::atomic<bool>>(false);
    QTimer::singleShot(100, &window, [&window] {
        if (auto* d = window.findChild<QProgressDialog*>("Wait_Cancel")) d->cancel();
    });
    const bool waited = offwindow::waitFor(&window, {"wait", "Wait_Cancel", "cancel", Qt::WindowModal, 0},
                                           [finished, release] {
                                               while (!*release) QThread::msleep(10);
                                               *finished = true;
                                           });
    EXPECT_FALSE(waited);
    EXPECT_FALSE(*finished);
    *release = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished->load(); }, 5000));
    QTest::qWait(50);   // lets the worker thread delete itself
}

// Long work off the window: the box follows its progress while the window's own events run,
// and its button asks the work to stop; the box stays until the work has stopped.
TEST(OffWindowTest, ProgressBoxFollowsTheWorkAndAsksItToStop) {
    QWidget window;
    window.show();
    int highest = -1;
    bool ticked = false, asked = false, hiddenWhileStopping = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
        ticked = true;   // the window thread runs meanwhile
        auto* d = window.findChild<QProgressDialog*>("Progress_Test");
        if (!d) return;
        if (!d->isVisible()) {
            hiddenWhileStopping = hiddenWhileStopping || asked;
            return;
        }
        highest = qMax(highest, d->value());
        if (d->value() >= 300)
            if (auto* b = d->findChild<QPushButton*>(); b && b->isEnabled()) {
                b->click();
                asked = true;
            }
    });
    watch.start(10);
    QThread* ranOn = nullptr;
    bool stopped = false;
    offwindow::runWithProgress(&window, {"work", "Progress_Test", "stop", 0}, [&](progress::Progress& p) {
        ranOn = QThread::currentThread();
        for (int i = 0; i <= 1000; ++i) {
            if (p.stopRequested()) {
                QThread::msleep(100);   // the work takes its time to stop; the box stays meanwhile
                stopped = true;
                return;
            }
            p.report(i, 1000, QStringLiteral("row %1").arg(i));
            QThread::msleep(3);
        }
    });
    watch.stop();
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(hiddenWhileStopping) << "the box stays until the work has stopped";
    EXPECT_GE(highest, 300);
    EXPECT_NE(ranOn, QThread::currentThread());
    for (QProgressDialog* d : window.findChildren<QProgressDialog*>()) EXPECT_FALSE(d->isVisible());
}

// A failure of the work reaches the caller on the window thread.
TEST(OffWindowTest, ProgressWorkThatThrowsThrowsHere) {
    QWidget window;
    EXPECT_THROW(offwindow::runWithProgress(&window, {"work", "Progress_Throw", {}, 0},
                                            [](progress::Progress&) { throw std::runtime_error("failed"); }),
                 std::runtime_error);
}

}  // namespace
