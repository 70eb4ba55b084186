#pragma once
// The record of the issue documents whose goods were carried on (one row per source
// document, so a document is transferred at most once, whichever workstation tries).
namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::warehouse {

namespace transfers {
void transferTables(Database& db);
// Deleting a transfer's document finds its transfer by the document it wrote.
void transferDocumentIndex(Database& db);
}

}  // namespace clinic::warehouse
