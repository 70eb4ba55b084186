#include "insurance/national_service_ui/OffWindowCall.h"

#include "core/concurrent/OffWindow.h"
#include "core/log/Trace.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"

#include <QStringList>

namespace clinic::insurance::nationalservice {

QString callOffWindow(AppState& state, QWidget* parent, const std::function<QString(const Feedback&)>& operation) {
    // Only the worker writes these until it has finished; the window thread reads them after.
    QStringList messages, traces;
    Feedback fb;
    fb.message = [&messages](const QString& t) { messages << t; };
    fb.trace = [&traces](const QString& t) { traces << t; };
    QString result;

    // No cancel: every request ends at the client's time-out, and the session the worker
    // writes must not be used half-written.
    offwindow::waitFor(parent,
                       {QStringLiteral("در انتظار پاسخ بیمه سلامت ایرانیان ..."), "Wait_Bimeh_Salamat_Iranian", {},
                        Qt::ApplicationModal, 500},
                       [&] { result = operation(fb); });

    for (const QString& t : traces) Add_Debug_Log(state, t);
    for (const QString& m : messages) report::host().message(m);
    return result;
}

}  // namespace clinic::insurance::nationalservice
