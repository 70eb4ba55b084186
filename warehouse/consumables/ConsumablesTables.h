#pragma once
// The consumables store of the departments: hand-entered receipts by service link code, and
// the consumption rows its stock card derives from the visits.
namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::warehouse {

namespace consumables {
void consumablesTables(Database& db);
}

}  // namespace clinic::warehouse
