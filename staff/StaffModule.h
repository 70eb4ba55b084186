#pragma once
namespace clinic::staff {

// Registers the staff subsystem: its migrations ("staff": the doctor columns the picker
// reads, the per-user doctor ticks, the rota and attendance rows the registry reads) and
// the menu entry of the quick doctor list and the rota window. Call once at start, after the core.
void registerStaffModule();

}  // namespace clinic::staff
