#pragma once
namespace clinic::reception {

// Registers the reception subsystem: its migrations ("reception"), its menu entries and
// its named database operations. Call once at start, after the core (and patients).
void registerReceptionModule();

}  // namespace clinic::reception
