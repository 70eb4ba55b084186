#include "insurance/registry_entry_ui/RegistryEntry.h"
#include "insurance/registry_entry_ui/RegistryEntryPage.h"

namespace clinic {

void registerRegistryEntryPage() {
    registry::setEntryPage([](registry::RegistryContext& ctx, QWidget* parent) -> registry::RegistryPage* {
        return new entry::RegistryEntryPage(ctx, parent);
    });
}

}  // namespace clinic
