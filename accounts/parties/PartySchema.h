#pragma once
// The parties table: customers, suppliers, dental laboratories and the centre's staff.
namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::accounts {

namespace parties::tables {
void partiesTable(Database& db);
}  // namespace parties::tables

}  // namespace clinic::accounts
