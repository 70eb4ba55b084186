#pragma once
namespace clinic::warehouse {

// Registers the warehouse subsystem: its migrations ("warehouse"). Call once at start,
// after the core.
void registerWarehouseModule();

}  // namespace clinic::warehouse
