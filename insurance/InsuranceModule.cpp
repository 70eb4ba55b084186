#include "insurance/InsuranceModule.h"
#include "core/db/Schema.h"
#include "insurance/InsuranceSchema.h"

namespace clinic {

void registerInsuranceModule() {
    schema::registerMigrations("insurance", {
        {1, "sheet and line columns of the insurers' claim files; second claim-file folder",
         insuranceschema::claimColumns},
    });
}

}  // namespace clinic
