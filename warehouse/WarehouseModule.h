#pragma once
namespace clinic {
// Registers the warehouse subsystem: its migrations ("warehouse"). Call once at start,
// after the core.
void registerWarehouseModule();
}
