#pragma once
namespace clinic {
class Database;
}
namespace clinic::warehouse {
// Migration step: the index that serves a goods item's card and the all-items balance
// (goods, store, then card order).
void stockCardIndexes(Database& db);
}  // namespace clinic::warehouse
