#include "core/concurrent/OffWindow.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QtConcurrent/QtConcurrentRun>

namespace clinic::offwindow {

void waitFor(const std::function<void()>& work) {
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    // Connected before the future is set: a watcher reports a future that is already over too.
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(work));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    watcher.waitForFinished();
}

namespace {
void shape(QProgressDialog& wait, const WaitBox& box) {
    wait.setObjectName(box.objectName);
    wait.setWindowModality(box.modality);
    wait.setLayoutDirection(Qt::RightToLeft);
    wait.setMinimumDuration(box.minimumDuration);
}
}  // namespace

bool waitFor(QWidget* parent, const WaitBox& box, std::function<void()> work) {
    if (box.cancelCaption.isEmpty()) {
        QProgressDialog wait(box.text, QString(), 0, 0, parent);
        wait.setCancelButton(nullptr);
        shape(wait, box);
        waitFor(work);
        wait.reset();
        return true;
    }
    QProgressDialog wait(box.text, box.cancelCaption, 0, 0, parent);
    shape(wait, box);
    wait.setAutoClose(false);
    wait.setAutoReset(false);
    bool finished = false;
    // A cancelled wait drops the watcher; the work runs on in the pool and ends unseen.
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &wait, [&] {
        finished = true;
        wait.done(QDialog::Accepted);
    });
    watcher.setFuture(QtConcurrent::run(std::move(work)));
    wait.exec();
    return finished;
}

QFuture<void> start(QObject* receiver, std::function<void()> work, std::function<void()> done) {
    return QtConcurrent::run([receiver, work = std::move(work), done = std::move(done)] {
        work();
        QMetaObject::invokeMethod(receiver, done, Qt::QueuedConnection);
    });
}

}  // namespace clinic::offwindow
