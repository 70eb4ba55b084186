#pragma once
// Runs a blocking call (a provider's HTTP exchange) off the window thread: on the window
// thread the call runs in a thread of its own while the window keeps painting and its
// timers keep running (user input waits, so nothing the user does can overlap the call);
// on any other thread it simply runs.
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <optional>

namespace clinic::messaging::sms {

template <typename F>
auto offWindowThread(F call) -> decltype(call()) {
    auto* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return call();
    std::optional<decltype(call())> result;
    QThread* worker = QThread::create([&] { result.emplace(call()); });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    if (!worker->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    delete worker;
    return std::move(*result);
}

}  // namespace clinic::messaging::sms
