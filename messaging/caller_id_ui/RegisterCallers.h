#pragma once
namespace clinic::messaging {

// Caller identification, reminders and messages between users: their windows by name and
// the routines the scheduler and other desks call by name (Is_Reminder_Not_Done,
// Tedad_Message_Jadid).
void registerCallers();

}  // namespace clinic::messaging
