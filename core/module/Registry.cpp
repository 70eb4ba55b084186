/*
 * Keeps the process-wide tables of menu entries and window factories that subsystems fill and the
 * main window reads, both guarded by one mutex. Readers get copies, so no caller iterates over a
 * table while another thread changes it.
 */
#include "core/module/Registry.h"
#include <QHash>
#include <QMutex>
#include <algorithm>
#include "core/state/AppState.h"

namespace clinic {

bool hasMenuRight(const AppState& state, const QString& right) {
    if (right.trimmed().isEmpty()) return true;
    // One matching part is enough: "a|b" passes when the state grants either.
    for (const QString& r : right.split('|', Qt::SkipEmptyParts))
        if (state.right(r.trimmed())) return true;
    return false;
}

}  // namespace clinic

namespace clinic::modules {
namespace {
QMutex g_m;
std::vector<MenuEntry>& entries() { static std::vector<MenuEntry> e; return e; }
QHash<QString, WindowFactory>& windows() { static QHash<QString, WindowFactory> w; return w; }
}

void addMenuEntry(MenuEntry e) {
    QMutexLocker l(&g_m);
    auto& v = entries();
    // An entry with the same objectName is replaced, so registering twice leaves one. The erase
    // must come before the move below, because it still reads e.
    v.erase(std::remove_if(v.begin(), v.end(), [&](const MenuEntry& x) { return x.objectName == e.objectName; }), v.end());
    v.push_back(std::move(e));
}

std::vector<MenuEntry> menuEntries() {
    QMutexLocker l(&g_m);
    auto v = entries();
    // Stable, so entries with equal order stay as they were added.
    std::stable_sort(v.begin(), v.end(), [](const MenuEntry& a, const MenuEntry& b) { return a.order < b.order; });
    return v;
}

const MenuEntry* findMenuEntry(const std::vector<MenuEntry>& v, const QString& objectName) {
    for (const MenuEntry& e : v)
        if (e.objectName == objectName) return &e;
    // The pointer found above points into the caller's vector and lasts only as long as that does.
    return nullptr;
}

void addWindow(const QString& windowClass, WindowFactory create) {
    QMutexLocker l(&g_m);
    // An empty factory unregisters the class.
    if (create) windows().insert(windowClass, std::move(create));
    else windows().remove(windowClass);
}

WindowFactory window(const QString& windowClass) {
    QMutexLocker l(&g_m);
    return windows().value(windowClass);
}

bool hasWindow(const QString& windowClass) {
    QMutexLocker l(&g_m);
    return windows().contains(windowClass);
}

void clearMenuEntries() {
    QMutexLocker l(&g_m);
    entries().clear();
    windows().clear();
}

}  // namespace clinic::modules
