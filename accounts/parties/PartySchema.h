#pragma once
// The parties table: customers, suppliers, dental laboratories and the centre's staff.
namespace clinic {
class Database;
namespace accounts::parties::tables {
void partiesTable(Database& db);
void mobileListFolder(Database& db);
}  // namespace accounts::parties::tables
}  // namespace clinic
