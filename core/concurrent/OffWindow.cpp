#include "core/concurrent/OffWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QtConcurrent/QtConcurrentRun>

#include <vector>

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

namespace {

// The questions of long work being asked now (window thread only).
int questionsUp = 0;

// A box that only the work closes: Escape and the window's close button ask for the stop as
// the button does, and do nothing once stopping is not allowed.
class ProgressDialog final : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    // Whoever shows the box (its delay, or QProgressDialog's own timer) shows it only when no
    // question of the work is up: it then shows once the question is answered.
    void setVisible(bool visible) override {
        if (visible && questionsUp > 0) {
            due = true;
            return;
        }
        QProgressDialog::setVisible(visible);
    }
    bool finished = false;
    bool due = false;   // its delay is over: it shows unless a question of the work is up

protected:
    void reject() override {
        if (finished) QProgressDialog::reject();
        else emit canceled();
    }
    void closeEvent(QCloseEvent* e) override {
        if (finished) return QProgressDialog::closeEvent(e);
        e->ignore();
        emit canceled();
    }
};

// The progress boxes open now (window thread only).
std::vector<ProgressDialog*>& openBoxes() {
    static std::vector<ProgressDialog*> boxes;
    return boxes;
}
struct OpenBox {
    explicit OpenBox(ProgressDialog* d) : dialog(d) { openBoxes().push_back(d); }
    ~OpenBox() { std::erase(openBoxes(), dialog); }
    ProgressDialog* dialog;
};

}  // namespace

void runWithProgress(QWidget* parent, const ProgressBox& box, std::function<void(progress::Progress&)> work) {
    auto shared = std::make_shared<progress::SharedProgress>();
    ProgressDialog dialog(box.text, box.cancelCaption, 0, 0, parent);
    dialog.setObjectName(box.objectName);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    dialog.setMinimumWidth(420);
    if (box.cancelCaption.isEmpty()) dialog.setCancelButton(nullptr);
    QPushButton* button = box.cancelCaption.isEmpty() ? nullptr : dialog.findChild<QPushButton*>();
    // The box's own cancel hides it at once; here the button only asks, and the box waits.
    // QProgressDialog makes that connection by name, so only a disconnection by name undoes it.
    QObject::disconnect(&dialog, SIGNAL(canceled()), &dialog, SLOT(cancel()));
    const bool stoppable = !box.cancelCaption.isEmpty();
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&, shared, stoppable] {
        if (stoppable && shared->stoppable()) shared->requestStop();
    });
    const auto refresh = [&, shared] {
        const progress::SharedProgress::Snapshot now = shared->snapshot();
        QString label = box.text;
        if (shared->stopRequested()) label += QStringLiteral("\n") + QStringLiteral("در حال توقف ...");
        else if (!now.text.isEmpty()) label += QStringLiteral("\n") + now.text;
        if (dialog.labelText() != label) dialog.setLabelText(label);
        if (now.total > 0) {
            dialog.setMaximum(1000);
            dialog.setValue(int(qBound(qint64(0), now.done * 1000 / now.total, qint64(1000))));
        } else if (dialog.maximum() != 0) {
            dialog.setMaximum(0);
            dialog.setValue(0);
        }
        if (button) button->setEnabled(shared->stoppable() && !shared->stopRequested());
    };
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &dialog, refresh);
    tick.start(100);
    const OpenBox open(&dialog);
    QTimer::singleShot(box.minimumDuration, &dialog, [&] {
        dialog.due = true;
        if (!dialog.finished && questionsUp == 0) {
            refresh();
            dialog.show();
        }
    });

    QEventLoop loop;
    std::exception_ptr failure;
    QFuture<void> future = start(
        &dialog,
        [shared, &failure, work = std::move(work)] {
            try {
                work(*shared);
            } catch (...) {
                failure = std::current_exception();
            }
        },
        [&] {
            dialog.finished = true;
            loop.quit();
        });
    loop.exec();
    future.waitForFinished();
    tick.stop();
    dialog.hide();
    if (failure) std::rethrow_exception(failure);
}

bool readWithProgress(QWidget* parent, const ProgressBox& box, std::function<void(progress::Progress&)> work) {
    // The reading runs on a pooled thread of its own; the box's work only mirrors its progress
    // and lets go of it on a stop.
    struct Reading {
        progress::SharedProgress progress;
        std::atomic<bool> done{false};
        std::exception_ptr failure;
    };
    auto reading = std::make_shared<Reading>();
    bool finished = false;
    runWithProgress(parent, box, [&](progress::Progress& shown) {
        QThreadPool::globalInstance()->start([reading, work = std::move(work)] {
            try {
                work(reading->progress);
            } catch (...) {
                reading->failure = std::current_exception();
            }
            reading->done = true;
        });
        while (!reading->done) {
            if (shown.stopRequested()) {
                reading->progress.requestStop();
                return;
            }
            const progress::SharedProgress::Snapshot now = reading->progress.snapshot();
            shown.report(now.done, now.total, now.text);
            QThread::msleep(20);
        }
        finished = true;
    });
    if (finished && reading->failure) std::rethrow_exception(reading->failure);
    return finished;
}

void askOnWindow(const std::function<void()>& question) {
    onWindowThread([&question] {
        ++questionsUp;
        for (ProgressDialog* d : openBoxes()) {
            if (d->isVisible()) d->due = true;
            d->hide();
        }
        struct Back {
            ~Back() {
                if (--questionsUp > 0) return;
                for (ProgressDialog* d : openBoxes())
                    if (d->due && !d->finished) d->show();
            }
        } back;
        question();
    });
}

void onWindowThread(const std::function<void()>& f) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        f();
        return;
    }
    QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
}

}  // namespace clinic::offwindow
