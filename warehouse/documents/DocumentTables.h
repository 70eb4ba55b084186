#pragma once
// The kinds table, the stores, the two free classifications of documents and their first
// rows on a new installation.
#include "core/db/Database.h"

namespace clinic::warehouse {
// anbar_pa, anbar_pb; the eight kinds (noa_anbar) as the menu names them and store 1 (anbar)
// when there is no store. Rows already there are left as the centre set them.
void documentKindTables(Database& db);
// The document window opens on the documents of one kind in id order.
void documentListIndex(Database& db);
// The lines' quantities by goods and store, for stock sums read from the index alone.
void stockIndex(Database& db);
void storeStockIndex(Database& db);
// Anbar_Hdr.row_version: the version of the whole document (header and lines).
void documentVersions(Database& db);
}  // namespace clinic::warehouse
