#include "warehouse/WarehouseModule.h"
#include "core/db/Schema.h"
#include "warehouse/documents/DocumentTables.h"
#include "warehouse/documents_ui/DocumentWindows.h"
#include "warehouse/schema/WarehouseTables.h"
#include "warehouse/device_loans/DeviceLoanTables.h"
#include "warehouse/doc_search/DocumentListIndex.h"
#include "warehouse/doc_search_ui/DoclistRegistration.h"

namespace clinic {

void registerWarehouseModule() {
    schema::registerMigrations("warehouse", {
        {1, "warehouse document headers and lines", warehouseschema::documentTables},
        {2, "goods register and the goods consumed per service", warehouseschema::goodsTables},
        {3, "store and party of the issues made from reception", warehouseschema::receptionIssueSettings},
        {10, "document kinds, stores and classifications", warehouse::documentKindTables},
        {30, "lent devices and their loans", warehouseschema::deviceLoanTables},
        {31, "the document list's date order", warehouseschema::documentListIndex},
    });
    warehouse::registerDocumentWindows();
    registerDoclist();
}

}  // namespace clinic
