#include "core/module/NamedWindows.h"
#include "core/module/NamedHooks.h"
#include "core/prompts/Prompts.h"

#include <QWidget>

namespace clinic::modules {

QString windowNotAvailableText(const QString& name) {
    return QStringLiteral(" پنجره %1 در این نسخه از برنامه در دسترس نیست ").arg(name);
}

bool openNamedWindow(const QString& name, AppState& state, QWidget* parent, const QVariantList& args,
                     QVariant* result) {
    QVariantList all;
    all << QVariant::fromValue<QObject*>(parent);
    all << args;
    bool found = false;
    QVariant r = callHook(name, state, all, &found);
    if (!found) {
        prompting::tell(parent, windowNotAvailableText(name));
        return false;
    }
    if (result) *result = r;
    return true;
}

QWidget* hookParent(const QVariantList& args) {
    return args.isEmpty() ? nullptr : qobject_cast<QWidget*>(args.first().value<QObject*>());
}

}  // namespace clinic::modules
