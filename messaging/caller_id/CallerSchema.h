#pragma once
// Tables of caller identification, reminders and messages between users.
namespace clinic {
class Database;
namespace messaging::callerid {
// callerID (one row per received call) and the settings of the caller window.
void createCallTable(Database& db);
}  // namespace messaging::callerid
}  // namespace clinic
