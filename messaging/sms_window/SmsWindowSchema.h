#pragma once
// Tables and settings of the text-message window and the queue list.
namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::messaging {

namespace smswindow::schema {
// Received messages (Recive_SMS), newest first by id.
void receivedTable(Database& db);
// The queue listed by day (today's list, date searches) and the gateway's address.
void queueByDayAndGateway(Database& db);
}  // namespace smswindow::schema

}  // namespace clinic::messaging
