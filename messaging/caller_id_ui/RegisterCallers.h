#pragma once
namespace clinic {
// Caller identification, reminders and messages between users: their windows by name and
// the routines the scheduler and other desks call by name (Is_Reminder_Not_Done,
// Tedad_Message_Jadid, Add_List_Auto_SMS_CallerID).
void registerCallers();
}  // namespace clinic
