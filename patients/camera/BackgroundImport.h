#pragma once
// Imports run off the window thread, on a connection of their own: a window starts one and
// gets its outcome back on the window thread when it is done. One import at a time per
// runner: a start while one runs is ignored (a timer tick that comes too soon).
#include "patients/camera/CameraImport.h"
#include "core/db/Database.h"

#include <QFuture>
#include <QObject>
#include <functional>

namespace clinic::patients::camera {

class BackgroundImport : public QObject {
    Q_OBJECT
public:
    explicit BackgroundImport(QObject* parent = nullptr);
    ~BackgroundImport() override;
    // job runs on a worker thread with its own connection made from params.
    using Job = std::function<ImportOutcome(Database& db)>;
    bool start(const ConnectionParams& params, Job job);
    bool running() const { return m_running; }
    // Blocks until the running import is done (closing a window, tests).
    void wait();
signals:
    void finished(const clinic::patients::camera::ImportOutcome& outcome, const QString& error);
private:
    bool m_running = false;
    QFuture<void> m_work;
};

}  // namespace clinic::patients::camera
