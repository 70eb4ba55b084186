#pragma once
// The admission menu's script command.
namespace clinic::reception::scripts {
void registerScripts();
}  // namespace clinic::reception::scripts
