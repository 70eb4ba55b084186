#pragma once
// Work that blocks (a web service, a device on the network) runs off the window thread while
// the window waits for it: the window keeps painting and its wait box shows, but it takes no
// typing or clicks, so nothing the work reads or writes changes under it. The work must not
// touch widgets; whatever it gives back it writes into its own captures.
#include "core/concurrent/Progress.h"

#include <QFuture>
#include <QString>
#include <Qt>

#include <functional>

class QObject;
class QWidget;

namespace clinic::offwindow {

// The box the window shows while it waits.
struct WaitBox {
    QString text;
    QString objectName;
    // Empty: no cancel; the wait ends when the work does (its own time-outs end it).
    QString cancelCaption;
    Qt::WindowModality modality = Qt::ApplicationModal;
    int minimumDuration = 500;   // ms before the box shows
};

// Runs `work` on a pooled thread and returns when it has finished; user input to the
// program is held back meanwhile.
void waitFor(const std::function<void()>& work);

// The same with a wait box. With a cancel caption the user may stop waiting: false comes back
// at once and the work finishes unseen later, so it must own what it writes (a shared
// pointer), never refer to the caller's locals. True when the work finished.
bool waitFor(QWidget* parent, const WaitBox& box, std::function<void()> work);

// Work the window does not wait for: `work` runs on a pooled thread and `done` then runs on
// `receiver`'s thread, posted to the receiver. The receiver waits for the future before it
// goes, so that the post never meets an object already deleted.
QFuture<void> start(QObject* receiver, std::function<void()> work, std::function<void()> done);

// The box of long work that reports its progress.
struct ProgressBox {
    QString text;            // what is being done; the work's own text shows below it
    QString objectName;
    QString cancelCaption;   // empty: no button (the work cannot stop safely at all)
    int minimumDuration = 300;   // ms before the box shows
};

// Runs `work` off the window (start() above) while an application-modal box shows its
// percentage, or a busy bar while the total is unknown, and its text. The window keeps
// painting. The button asks the work to stop (greyed once the work says stopping is no longer
// safe) and the box stays until the work has ended; the work decides where it stops and
// cleans up. An exception of the work is thrown again here, on the window thread.
void runWithProgress(QWidget* parent, const ProgressBox& box, std::function<void(progress::Progress&)> work);

// The same for work that only reads: the box counts what the work reports, and its button
// returns at once (false) while the work, told to stop, ends unseen in the pool; so the work
// must own what it writes (a shared pointer), never refer to the caller's locals. True when
// the work finished; an exception of the work is thrown again here.
bool readWithProgress(QWidget* parent, const ProgressBox& box, std::function<void(progress::Progress&)> work);

// Runs `f` on the window thread and returns when it has run: what the work needs done there
// (called on the window thread itself, it runs at once). A question goes through askOnWindow.
void onWindowThread(const std::function<void()>& f);

// A question the work asks in the middle, run on the window thread like onWindowThread. The
// progress boxes of runWithProgress step aside while it is up (hidden, and not shown by their
// delayed start meanwhile), since an application-modal box above it would keep every key and
// click from it; they come back once it is answered. The work waits for the answer: stopping
// it then is the question's own "no".
void askOnWindow(const std::function<void()>& question);

}  // namespace clinic::offwindow
