#include "warehouse/WarehouseModule.h"
#include "core/db/Schema.h"
#include "warehouse/documents/DocumentTables.h"
#include "warehouse/documents_ui/DocumentWindows.h"
#include "warehouse/schema/WarehouseTables.h"
#include "warehouse/line_entry/LineEntryTables.h"
#include "warehouse/line_entry_ui/LineEntryModule.h"
#include "warehouse/goods/GoodsSchema.h"
#include "warehouse/goods_ui/RegisterGoods.h"

namespace clinic {

void registerWarehouseModule() {
    schema::registerMigrations("warehouse", {
        {1, "warehouse document headers and lines", warehouseschema::documentTables},
        {2, "goods register and the goods consumed per service", warehouseschema::goodsTables},
        {3, "store and party of the issues made from reception", warehouseschema::receptionIssueSettings},
        {10, "document kinds, stores and classifications", warehouse::documentKindTables},
        {11, "documents of a kind in id order", warehouse::documentListIndex},
        {20, "copied lines, quick-entry buttons and pick list per workstation", warehouse::lineEntryTables},
        {40, "goods groups, classes, units and kinds", warehouse::goodsLookupTables},
        {41, "goods ticks per user and workstation, goods row versions", warehouse::goodsTicksAndVersions},
    });
    warehouse::registerDocumentWindows();
    warehouse::registerLineEntry();
    registerGoods();
}

}  // namespace clinic
