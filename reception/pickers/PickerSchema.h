#pragma once
// The tables of the multi-select pickers: one set of ticks per user for insurers,
// departments and link codes, so one workstation's choice never changes another's filter.

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::reception {

namespace pickers {
void tickTables(Database& db);
}

}  // namespace clinic::reception
