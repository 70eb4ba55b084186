#pragma once
namespace clinic::lab {

// Registers the definition windows under their class names: the normal ranges and the
// panels (settings menu, laboratory desks) and the default-result picker (result entry).
void registerLabDefinitionWindows();

}  // namespace clinic::lab
