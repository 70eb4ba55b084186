#pragma once
namespace clinic::accounts {

// Registers the cash and accounts subsystem: its migrations ("accounts") and menu entries.
// Call once at start, after the core.
void registerAccountsModule();

}  // namespace clinic::accounts
