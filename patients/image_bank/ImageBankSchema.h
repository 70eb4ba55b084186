#pragma once
namespace clinic {
class Database;
namespace patients::imagebank {
// Per-user picture ticks and the row version of picture rows.
void createImageBankTables(Database& db);
}  // namespace patients::imagebank
}  // namespace clinic
