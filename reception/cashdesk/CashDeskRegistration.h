#pragma once
// The cash desk's indexes and its window under the main menu's entry.
namespace clinic {
class Database;
}

namespace clinic::reception::cashdesk {

// TF_Sandogh as the single-instance child the catalog's entry opens.
void registerCashDesk();

}  // namespace clinic::reception::cashdesk
