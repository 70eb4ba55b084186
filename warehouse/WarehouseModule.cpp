#include "warehouse/WarehouseModule.h"
#include "core/db/Schema.h"
#include "warehouse/schema/WarehouseTables.h"
#include "warehouse/goods/GoodsSchema.h"
#include "warehouse/goods_ui/RegisterGoods.h"

namespace clinic {

void registerWarehouseModule() {
    schema::registerMigrations("warehouse", {
        {1, "warehouse document headers and lines", warehouseschema::documentTables},
        {2, "goods register and the goods consumed per service", warehouseschema::goodsTables},
        {3, "store and party of the issues made from reception", warehouseschema::receptionIssueSettings},
        {40, "goods groups, classes, units and kinds", warehouse::goodsLookupTables},
        {41, "goods ticks per user and workstation, goods row versions", warehouse::goodsTicksAndVersions},
    });
    registerGoods();
}

}  // namespace clinic
