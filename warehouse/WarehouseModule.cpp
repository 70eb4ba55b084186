#include "warehouse/WarehouseModule.h"
#include "core/db/Schema.h"
#include "warehouse/documents/DocumentTables.h"
#include "warehouse/documents_ui/DocumentWindows.h"
#include "warehouse/schema/WarehouseTables.h"
#include "warehouse/line_entry/LineEntryTables.h"
#include "warehouse/line_entry_ui/LineEntryModule.h"

namespace clinic {

void registerWarehouseModule() {
    schema::registerMigrations("warehouse", {
        {1, "warehouse document headers and lines", warehouseschema::documentTables},
        {2, "goods register and the goods consumed per service", warehouseschema::goodsTables},
        {3, "store and party of the issues made from reception", warehouseschema::receptionIssueSettings},
        {10, "document kinds, stores and classifications", warehouse::documentKindTables},
        {20, "copied lines, quick-entry buttons and pick list per workstation", warehouse::lineEntryTables},
    });
    warehouse::registerDocumentWindows();
    warehouse::registerLineEntry();
}

}  // namespace clinic
