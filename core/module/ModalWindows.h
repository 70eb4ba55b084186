#pragma once
// A modal window of a desk made reachable by its class name in both ways the program opens
// windows: the menu catalogue's factory (the main window shows and frees it) and the named
// hook that another desk calls (shown modally on the hook's parent, freed on return).
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"

namespace clinic::modules {

template <typename W>
void registerModalWindow(const QString& name) {
    addWindow(name, [](AppState& state, QWidget* parent) -> QWidget* { return new W(state, parent); });
    setHook(name, [](AppState& state, const QVariantList& args) {
        W w(state, hookParent(args));
        w.exec();
        return QVariant();
    });
}

}  // namespace clinic::modules
