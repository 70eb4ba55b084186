#include "insurance/registry_ui/RegistryCommands.h"

namespace clinic::insurance::registry {

namespace {
std::vector<RegistryCommand>& commands() {
    static std::vector<RegistryCommand> list;
    return list;
}
}  // namespace

void addRegistryCommand(RegistryCommand command) {
    // Start-up registers each command once; a second registration (tests registering the
    // modules again) replaces the first instead of doubling the menu.
    for (auto& c : commands())
        if (c.objectName == command.objectName) {
            c = std::move(command);
            return;
        }
    commands().push_back(std::move(command));
}

const std::vector<RegistryCommand>& registryCommands() { return commands(); }

namespace {
RegistryPageFactory& pageFactory() {
    static RegistryPageFactory factory;
    return factory;
}
}  // namespace

void setEntryPage(RegistryPageFactory factory) { pageFactory() = std::move(factory); }
const RegistryPageFactory& entryPage() { return pageFactory(); }

}  // namespace clinic::insurance::registry
