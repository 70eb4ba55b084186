/*
 * Gives the registry a factory for its entry tab: the page is built when the factory is called,
 * under the caller's parent.
 */
#include "insurance/registry_entry_ui/RegistryEntry.h"
#include "insurance/registry_entry_ui/RegistryEntryPage.h"

namespace clinic::insurance {

void registerRegistryEntryPage() {
    insurance::registry::setEntryPage([](insurance::registry::RegistryContext& ctx, QWidget* parent) -> insurance::registry::RegistryPage* {
        return new insurance::entry::RegistryEntryPage(ctx, parent);
    });
}

}  // namespace clinic::insurance
