#include "core/concurrent/OffWindow.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>

namespace clinic::offwindow {

void waitFor(const std::function<void()>& work) {
    QEventLoop loop;
    QThread* worker = QThread::create(work);
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    delete worker;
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
    // The thread outlives a cancelled wait: it deletes itself when the work ends.
    QThread* worker = QThread::create(std::move(work));
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    QProgressDialog wait(box.text, box.cancelCaption, 0, 0, parent);
    shape(wait, box);
    wait.setAutoClose(false);
    wait.setAutoReset(false);
    bool finished = false;
    QObject::connect(worker, &QThread::finished, &wait, [&] {
        finished = true;
        wait.done(QDialog::Accepted);
    });
    worker->start();
    wait.exec();
    return finished;
}

}  // namespace clinic::offwindow
