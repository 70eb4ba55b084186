#include "warehouse/WarehouseModule.h"
#include "core/db/Schema.h"
#include "warehouse/schema/WarehouseTables.h"
#include "warehouse/reports/WarehouseReportCatalogue.h"
#include "warehouse/stock_card/StockCardTables.h"
#include "warehouse/stock_card_ui/KardexRegistration.h"

namespace clinic {

void registerWarehouseModule() {
    schema::registerMigrations("warehouse", {
        {1, "warehouse document headers and lines", warehouseschema::documentTables},
        {2, "goods register and the goods consumed per service", warehouseschema::goodsTables},
        {3, "store and party of the issues made from reception", warehouseschema::receptionIssueSettings},
        {60, "stock card index", warehouse::stockCardIndexes},
        {61, "warehouse reports in the report catalogue", warehouse::warehouseReportCatalogue},
    });
    warehouse::registerKardex();
}

}  // namespace clinic
