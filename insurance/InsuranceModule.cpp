#include "insurance/InsuranceModule.h"
#include "core/db/Schema.h"
#include "insurance/InsuranceSchema.h"
#include "insurance/registry/RegistrySchema.h"
#include "insurance/registry/TF_Disk_Bimeh_Khadamt.h"
#include "insurance/sheets/SheetsRegistration.h"

namespace clinic {

void registerInsuranceModule() {
    schema::registerMigrations("insurance", {
        {1, "sheet and line columns of the insurers' claim files; second claim-file folder",
         insuranceschema::claimColumns},
        {2, "every column of the sheet and laboratory order header, and the indexes of their searches",
         insuranceschema::sheetColumns},
        {3, "the sheet registry's last search, one row per user", registry::filterTable},
    });
    sheets::registerSheets();
    registry::registerRegistryWindow();
}

}  // namespace clinic
