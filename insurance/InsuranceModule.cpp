#include "insurance/InsuranceModule.h"
#include "core/db/Schema.h"
#include "insurance/InsuranceSchema.h"
#include "insurance/national_service/ServiceSettings.h"
#include "insurance/national_service_ui/NationalServiceRegistration.h"
#include "insurance/registry/RegistrySchema.h"
#include "insurance/registry/TF_Disk_Bimeh_Khadamt.h"
#include "insurance/registry_entry/RegistryEntry.h"
#include "insurance/registry_ops/RegistryOperations.h"
#include "insurance/sheets/SheetsRegistration.h"

namespace clinic {

void registerInsuranceModule() {
    schema::registerMigrations("insurance", {
        {1, "sheet and line columns of the insurers' claim files; second claim-file folder",
         insuranceschema::claimColumns},
        {2, "every column of the sheet and laboratory order header, and the indexes of their searches",
         insuranceschema::sheetColumns},
        {3, "the sheet registry's last search, one row per user", registry::filterTable},
        {4, "the cash-desk link of sheet lines added in the registry",
         [](Database& db) { schema::ensureColumns(db, "morajeat", {"cm_linke_sandogh INTEGER DEFAULT 0"}); }},
        // The laboratory desk finds orders by inpatient file number and by admission number.
        {5, "indexes of the searches by file number and admission number",
         [](Database& db) {
             schema::ensureIndex(db, "ix_noskhehha_sh_parvandeh", "noskhehha", "sh_parvandeh");
             schema::ensureIndex(db, "ix_noskhehha_shomare_nobat", "noskhehha", "shomare_nobat");
         }},
        {30, "the national health-insurance service's settings row", nationalservice::createSettingsTable},
    });
    sheets::registerSheets();
    registry::registerRegistryWindow();
    registerRegistryEntryPage();
    registerRegistryOperations();
    nationalservice::registerNationalService();
}

}  // namespace clinic
