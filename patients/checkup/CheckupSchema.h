#pragma once
namespace clinic {
class Database;
namespace patients::checkup {
// Indexes of the desk's day lists on the visit table (which reception creates).
void createCheckupIndexes(Database& db);
}  // namespace patients::checkup
}  // namespace clinic
