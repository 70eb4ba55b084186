#include "patients/camera/BackgroundImport.h"
#include "core/concurrent/OffWindow.h"

#include <QCoreApplication>

#include <memory>

namespace clinic::patients::camera {

BackgroundImport::BackgroundImport(QObject* parent) : QObject(parent) {}

// The done step is posted to this object: it must not go before the work has posted it.
BackgroundImport::~BackgroundImport() { m_work.waitForFinished(); }

bool BackgroundImport::start(const ConnectionParams& params, Job job) {
    if (m_running) return false;
    m_work.waitForFinished();
    m_running = true;
    struct Result {
        ImportOutcome outcome;
        QString error;
    };
    auto result = std::make_shared<Result>();
    m_work = offwindow::start(
        this,
        [params, job = std::move(job), result] {
            try {
                // A connection belongs to the thread that opened it: the import has its own, so
                // the window's connection is never used from two threads.
                Database db;
                db.open(params);
                result->outcome = job(db);
            } catch (const DbError& e) {
                result->error = e.message();
            } catch (const std::exception& e) {
                result->error = QString::fromLocal8Bit(e.what());
            }
        },
        // Back on the window's thread; dropped when the window went away meanwhile.
        [this, result] {
            m_running = false;
            emit finished(result->outcome, result->error);
        });
    return true;
}

void BackgroundImport::wait() {
    m_work.waitForFinished();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

}  // namespace clinic::patients::camera
