#include "patients/camera/BackgroundImport.h"

#include <QCoreApplication>
#include <QThread>

namespace clinic::patients::camera {

class BackgroundImport::Worker {
public:
    QThread* thread = nullptr;
};

BackgroundImport::BackgroundImport(QObject* parent) : QObject(parent), m_worker(new Worker) {}

BackgroundImport::~BackgroundImport() {
    if (m_worker->thread) {
        m_worker->thread->wait();
        delete m_worker->thread;
    }
    delete m_worker;
}

bool BackgroundImport::start(const ConnectionParams& params, Job job) {
    if (m_running) return false;
    if (m_worker->thread) {
        m_worker->thread->wait();
        delete m_worker->thread;
        m_worker->thread = nullptr;
    }
    m_running = true;
    m_worker->thread = QThread::create([params, job = std::move(job), this] {
        ImportOutcome outcome;
        QString error;
        try {
            // A connection belongs to the thread that opened it: the import has its own, so the
            // window's connection is never used from two threads.
            Database db;
            db.open(params);
            outcome = job(db);
        } catch (const DbError& e) {
            error = e.message();
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
        // Back on the window's thread; dropped when the window went away meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this, outcome, error] {
                m_running = false;
                emit finished(outcome, error);
            },
            Qt::QueuedConnection);
    });
    m_worker->thread->start();
    return true;
}

void BackgroundImport::wait() {
    if (!m_worker->thread) return;
    m_worker->thread->wait();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

}  // namespace clinic::patients::camera
