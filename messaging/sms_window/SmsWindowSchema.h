#pragma once
// Tables and settings of the text-message window and the queue list.
namespace clinic {
class Database;
namespace messaging::smswindow::schema {
// Received messages (Recive_SMS), newest first by id.
void receivedTable(Database& db);
// The queue listed by day (today's list, date searches) and the gateway's address.
void queueByDayAndGateway(Database& db);
}  // namespace messaging::smswindow::schema
}  // namespace clinic
