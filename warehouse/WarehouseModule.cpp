#include "warehouse/WarehouseModule.h"
#include "core/db/Schema.h"
#include "warehouse/consumables/ConsumablesTables.h"
#include "warehouse/consumables_ui/ConsumablesWindows.h"
#include "warehouse/documents/DocumentTables.h"
#include "warehouse/documents_ui/DocumentWindows.h"
#include "warehouse/schema/WarehouseTables.h"
#include "warehouse/transfers/TransferTables.h"

namespace clinic {

void registerWarehouseModule() {
    schema::registerMigrations("warehouse", {
        {1, "warehouse document headers and lines", warehouseschema::documentTables},
        {2, "goods register and the goods consumed per service", warehouseschema::goodsTables},
        {3, "store and party of the issues made from reception", warehouseschema::receptionIssueSettings},
        {10, "document kinds, stores and classifications", warehouse::documentKindTables},
        {11, "documents of a kind in id order", warehouse::documentListIndex},
        {70, "consumables store entries", consumables::consumablesTables},
        {71, "transfers of issue documents", transfers::transferTables},
    });
    warehouse::registerDocumentWindows();
    consumables::registerConsumables();
}

}  // namespace clinic
