#pragma once
// Tables of caller identification, reminders and messages between users.
namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::messaging {

namespace callerid {
// callerID (one row per received call) and the settings of the caller window.
void createCallTable(Database& db);
}  // namespace callerid

}  // namespace clinic::messaging
