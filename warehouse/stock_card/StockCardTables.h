#pragma once
namespace clinic {
class Database;
}
namespace clinic::warehouse {
// Migration step: the index that serves a goods item's card in its order.
void stockCardIndexes(Database& db);
}  // namespace clinic::warehouse
