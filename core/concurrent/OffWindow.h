#pragma once
// Work that blocks (a web service, a device on the network) runs off the window thread while
// the window waits for it: the window keeps painting and its wait box shows, but it takes no
// typing or clicks, so nothing the work reads or writes changes under it. The work must not
// touch widgets; whatever it gives back it writes into its own captures.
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

}  // namespace clinic::offwindow
