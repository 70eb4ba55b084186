#pragma once
// The admission menu's script command.
namespace clinic::scripts {
void registerScripts();
}  // namespace clinic::scripts
