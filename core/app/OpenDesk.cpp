#include "core/app/OpenDesk.h"
#include "core/app_ui/MainForm.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"

#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QPointer>

namespace clinic::desks {

namespace {
MainForm* mainFormOf(QWidget* from) {
    for (QWidget* w = from; w; w = w->parentWidget())
        if (auto* mf = qobject_cast<MainForm*>(w)) return mf;
    return nullptr;
}
// Single-instance windows opened without a main window (a desk run on its own, tests).
QHash<QString, QPointer<QWidget>>& looseChildren() {
    static QHash<QString, QPointer<QWidget>> open;
    return open;
}
}  // namespace

bool openDesk(AppState& state, QWidget* from, const QString& windowClass, const QString& flag) {
    const WindowFactory create = modules::window(windowClass);
    if (!create) {
        report::host().message(modules::windowNotAvailableText(windowClass));
        return false;
    }
    if (flag.isEmpty()) {
        QPointer<QWidget> w = create(state, from);
        if (!w) return true;
        if (auto* d = qobject_cast<QDialog*>(w.data())) {
            d->exec();
            delete w.data();
            return true;
        }
        w->setWindowFlag(Qt::Window);
        w->setWindowModality(Qt::ApplicationModal);
        w->setAttribute(Qt::WA_DeleteOnClose);
        QEventLoop loop;
        QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        w->show();
        loop.exec();
        return true;
    }
    if (MainForm* mf = mainFormOf(from)) {
        mf->openChild(flag, [&] { return create(state, mf); });
        return true;
    }
    QPointer<QWidget>& open = looseChildren()[flag];
    if (open && state.isOpen(flag)) {
        open->raise();
        open->activateWindow();
        return true;
    }
    QWidget* w = create(state, nullptr);
    if (!w) return true;
    w->setAttribute(Qt::WA_DeleteOnClose);
    open = w;
    state.setOpen(flag, true);
    AppState* s = &state;
    QObject::connect(w, &QObject::destroyed, [s, flag] { s->setOpen(flag, false); });
    w->show();
    return true;
}

}  // namespace clinic::desks
