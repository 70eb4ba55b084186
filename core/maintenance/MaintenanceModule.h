#pragma once
namespace clinic::maintenance {
// The menu entry of the maintenance jobs window.
void registerDynamicsOperationEntry();
}  // namespace clinic::maintenance
