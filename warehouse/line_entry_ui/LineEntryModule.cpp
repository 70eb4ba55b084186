/*
 * Registers the line entry panel and makes the quick entry window reachable under one name, both
 * as a window and as a hook.
 */
#include "warehouse/line_entry_ui/LineEntryModule.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "warehouse/line_entry_ui/LineEntryPanel.h"
#include "warehouse/quick_entry_ui/TF_Sabte_Sarei_Anbar.h"

namespace clinic::warehouse {

void registerLineEntry() {
    registerLineEntryPanel();
    const QString quick = QStringLiteral("TF_Sabte_Sarei_Anbar");
    modules::addWindow(quick, [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Sabte_Sarei_Anbar(state, parent);
    });
    // The hook keeps its window on the stack, blocks until exec returns and hands back an empty
    // value.
    modules::setHook(quick, [](AppState& state, const QVariantList& args) {
        TF_Sabte_Sarei_Anbar w(state, modules::hookParent(args));
        w.exec();
        return QVariant();
    });
}

}  // namespace clinic::warehouse
