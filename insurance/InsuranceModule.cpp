#include "insurance/InsuranceModule.h"
#include "core/db/Schema.h"
#include "insurance/InsuranceSchema.h"
#include "insurance/registry_ops/RegistryOperations.h"

namespace clinic {

void registerInsuranceModule() {
    schema::registerMigrations("insurance", {
        {1, "sheet and line columns of the insurers' claim files; second claim-file folder",
         insuranceschema::claimColumns},
        {2, "every column of the sheet and laboratory order header, and the indexes of their searches",
         insuranceschema::sheetColumns},
    });
    registerRegistryOperations();
}

}  // namespace clinic
