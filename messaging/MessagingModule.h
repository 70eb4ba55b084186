#pragma once
namespace clinic::messaging {

// Registers the messaging subsystem: its migrations ("messaging": the outgoing queue
// auto_sms, the headings babat_sms and the settings columns the queue reads) and its menu
// entries. Call once at start, after the core.
void registerMessagingModule();

}  // namespace clinic::messaging
