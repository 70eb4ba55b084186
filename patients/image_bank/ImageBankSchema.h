#pragma once
namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace imagebank {
// Per-user picture ticks and the row version of picture rows.
void createImageBankTables(Database& db);
}  // namespace imagebank

}  // namespace clinic::patients
