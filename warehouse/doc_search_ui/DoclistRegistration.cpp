#include "warehouse/doc_search_ui/DoclistRegistration.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"
#include "warehouse/device_loans_ui/TF_Foto_Terapi.h"

#include "warehouse/doc_search_ui/DocumentWindowCommands.h"
#include "warehouse/documents_ui/DocumentWindowExtensions.h"

namespace clinic::warehouse {

void registerDoclist() {
    // The module may be registered more than once (test programs); the window gets one list tab.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Opened from the main menu with no right asked.
    modules::addWindow("TF_Foto_Terapi", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Foto_Terapi(state, parent);
    });
    modules::setHook("TF_Foto_Terapi", [](AppState& state, const QVariantList& args) {
        TF_Foto_Terapi w(state, modules::hookParent(args));
        w.exec();
        return QVariant();
    });
    addDocumentWindowExtension(extendDocumentWindow);
}

}  // namespace clinic::warehouse
