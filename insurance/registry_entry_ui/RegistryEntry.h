#pragma once
// Hands the registry its entry tab, and adds the one column the tab's lines carry.
namespace clinic::insurance {

void registerRegistryEntryPage();

}  // namespace clinic::insurance
