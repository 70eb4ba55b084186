#pragma once
namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace checkup {
// Indexes of the desk's day lists on the visit table (which reception creates).
void createCheckupIndexes(Database& db);
}  // namespace checkup

}  // namespace clinic::patients
