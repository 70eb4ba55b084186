#include "warehouse/WarehouseModule.h"
#include "core/db/Schema.h"
#include "warehouse/schema/WarehouseTables.h"
#include "warehouse/pharmacy/PharmacySchema.h"
#include "warehouse/pharmacy_ui/PharmacyRegistration.h"

namespace clinic {

void registerWarehouseModule() {
    schema::registerMigrations("warehouse", {
        {1, "warehouse document headers and lines", warehouseschema::documentTables},
        {2, "goods register and the goods consumed per service", warehouseschema::goodsTables},
        {3, "store and party of the issues made from reception", warehouseschema::receptionIssueSettings},
        {80, "pharmacy sheet columns and settings", pharmacyschema::pharmacyColumns},
    });
    registerPharmacy();
}

}  // namespace clinic
