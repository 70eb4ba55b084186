#include "insurance/national_service_ui/OffWindowCall.h"

#include "core/log/Trace.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QStringList>
#include <QThread>

namespace clinic::nationalservice {

QString callOffWindow(AppState& state, QWidget* parent, const std::function<QString(const Feedback&)>& operation) {
    // Only the worker writes these until it has finished; the window thread reads them after.
    QStringList messages, traces;
    Feedback fb;
    fb.message = [&messages](const QString& t) { messages << t; };
    fb.trace = [&traces](const QString& t) { traces << t; };
    QString result;

    QProgressDialog wait(QStringLiteral("در انتظار پاسخ بیمه سلامت ایرانیان ..."), QString(), 0, 0, parent);
    wait.setObjectName("Wait_Bimeh_Salamat_Iranian");
    wait.setCancelButton(nullptr);
    wait.setWindowModality(Qt::ApplicationModal);
    wait.setLayoutDirection(Qt::RightToLeft);
    wait.setMinimumDuration(500);

    QEventLoop loop;
    QThread* worker = QThread::create([&] { result = operation(fb); });
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // No cancel: every request ends at the client's time-out, and the session the worker
    // writes must not be used half-written.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    delete worker;
    wait.reset();

    for (const QString& t : traces) Add_Debug_Log(state, t);
    for (const QString& m : messages) report::host().message(m);
    return result;
}

}  // namespace clinic::nationalservice
