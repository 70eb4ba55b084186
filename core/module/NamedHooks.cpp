#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"

#include <QHash>
#include <QMutex>

namespace clinic::modules {

namespace {
QMutex g_m;
QHash<QString, NamedHook>& hooks() {
    static QHash<QString, NamedHook> h;
    return h;
}
}  // namespace

void setHook(const QString& name, NamedHook hook) {
    QMutexLocker l(&g_m);
    if (hook) hooks().insert(name, std::move(hook));
    else hooks().remove(name);
}

bool hasHook(const QString& name) {
    QMutexLocker l(&g_m);
    return hooks().contains(name);
}

QVariant callHook(const QString& name, AppState& state, const QVariantList& args, bool* found) {
    NamedHook h;
    {
        QMutexLocker l(&g_m);
        h = hooks().value(name);
    }
    if (found) *found = bool(h);
    if (!h) return {};
    return h(state, args);   // outside the lock: a hook may call another
}

void clearHooks() {
    QMutexLocker l(&g_m);
    hooks().clear();
}

QVariant callHookOn(Database& db, const AppState& state, const QString& name, const QVariantList& args, bool* found) {
    AppState onThisConnection = state;
    onThisConnection.db = &db;
    return callHook(name, onThisConnection, args, found);
}

QVariant callHookOn(Database& db, const QString& name, const QVariantList& args, bool* found) {
    return callHookOn(db, AppState{}, name, args, found);
}

}  // namespace clinic::modules
