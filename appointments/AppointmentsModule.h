#pragma once
namespace clinic::appointments {

// Registers the appointments subsystem: its migrations ("appointments": the slot table
// vaght_dehi it takes over from reception, the cancel, limit, alarm and unit tables, the
// settings columns the book reads). Call once at start, after the core and reception.
void registerAppointmentsModule();

}  // namespace clinic::appointments
