#pragma once
// The thread a test server serves from, so that a test may block on a request to it: the
// server and its connections live on a context object of that thread and go with it.
// Header only, so stand-in libraries without the test framework can use it.
#include <QObject>
#include <QThread>
#include <functional>

namespace clinic::test {

class ServerThread {
public:
    ServerThread() = default;
    ~ServerThread() { stop(); }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    // Starts the thread and runs setUp there with the context that is to own the server;
    // false (and nothing left running) when setUp says so.
    bool start(const std::function<bool(QObject* context)>& setUp) {
        if (m_thread) return true;
        m_thread = new QThread;
        m_thread->start();
        m_context = new QObject;
        m_context->moveToThread(m_thread);
        bool ok = false;
        QMetaObject::invokeMethod(m_context, [&] { ok = setUp(m_context); }, Qt::BlockingQueuedConnection);
        if (!ok) stop();
        return ok;
    }
    // Runs the call on the server's thread and waits for it (does nothing when stopped).
    void run(const std::function<void()>& call) {
        if (m_thread) QMetaObject::invokeMethod(m_context, call, Qt::BlockingQueuedConnection);
    }
    // The context and its children (the server, its connections) are deleted on the thread.
    void stop(const std::function<void()>& beforeDelete = {}) {
        if (!m_thread) return;
        QMetaObject::invokeMethod(
            m_context,
            [&] {
                if (beforeDelete) beforeDelete();
                delete m_context;
            },
            Qt::BlockingQueuedConnection);
        m_context = nullptr;
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    bool running() const { return m_thread != nullptr; }

private:
    QThread* m_thread = nullptr;
    QObject* m_context = nullptr;
};

}  // namespace clinic::test
