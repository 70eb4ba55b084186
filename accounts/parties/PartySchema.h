#pragma once
// The parties table: customers, suppliers, dental laboratories and the centre's staff.
namespace clinic {
class Database;
namespace partyschema {
void partiesTable(Database& db);
void mobileListFolder(Database& db);
}  // namespace partyschema
}  // namespace clinic
