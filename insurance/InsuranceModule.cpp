#include "insurance/InsuranceModule.h"
#include "core/db/Schema.h"
#include "insurance/InsuranceSchema.h"
#include "insurance/ceilings/CeilingTables.h"
#include "insurance/ceilings_ui/CeilingDesk.h"
#include "insurance/contract_details/ContractDetails.h"
#include "insurance/contract_details_ui/TF_Bimeha_Detail.h"
#include "insurance/hospital_bill/HospitalBillSchema.h"
#include "insurance/hospital_bill_ui/TF_sorat_hesabe_bimarestan.h"
#include "insurance/inpatient/InpatientSchema.h"
#include "insurance/inpatient_ui/InpatientWindows.h"
#include "insurance/national_service/ServiceSettings.h"
#include "insurance/national_service_ui/NationalServiceRegistration.h"
#include "insurance/referrals/ReferralSchema.h"
#include "insurance/referrals_ui/ReferralWindows.h"
#include "insurance/registry/RegistrySchema.h"
#include "insurance/registry_ui/TF_Disk_Bimeh_Khadamt.h"
#include "insurance/registry_entry_ui/RegistryEntry.h"
#include "insurance/registry_ops_ui/RegistryOperations.h"
#include "insurance/sheets/SheetsRegistration.h"

namespace clinic::insurance {

void registerInsuranceModule() {
    schema::registerMigrations("insurance", {
        {1, "sheet and line columns of the insurers' claim files; second claim-file folder",
         insurance::tables::claimColumns},
        {2, "every column of the sheet and laboratory order header, and the indexes of their searches",
         insurance::tables::sheetColumns},
        {3, "the sheet registry's last search, one row per user", insurance::registry::filterTable},
        // 4 was the cash-desk link column of the visit lines: the visit table's own migrations
        // (reception, before this desk) make it.
        // The laboratory desk finds orders by inpatient file number and by admission number.
        {5, "indexes of the searches by file number and admission number",
         [](Database& db) {
             schema::ensureIndex(db, "ix_noskhehha_sh_parvandeh", "noskhehha", "sh_parvandeh");
             schema::ensureIndex(db, "ix_noskhehha_shomare_nobat", "noskhehha", "shomare_nobat");
         }},
        {10, "payments against ceiling periods, and the indexes of the remaining ceiling", insurance::ceilings::ceilingTables},
        {11, "insurers' contract details, one row per insurer", insurance::contractdetails::createTable},
        {20, "hospital bills, their claim side tables and lookups, and the indexes of their searches",
         insurance::hospital::createBillTables},
        {21, "the hospital bills' admission-date index carries the names the criteria search filters",
         insurance::hospital::nameSearchIndex},
        {30, "the national health-insurance service's settings row", insurance::nationalservice::createSettingsTable},
        {40, "inpatient episodes, their standard services and the unit amounts of their lines",
         insurance::inpatient::inpatientTables},
        {50, "referral letters of supplementary insurers and the visit lines' link to them", insurance::referrals::referralTables},
        // Rows two workstations open at once: each edit and delete names the version it read.
        {51, "row versions of sheets, ceiling periods and their payments, insurers' contract details, "
             "inpatient episodes, referral letters and the hospital bills' side rows",
         insurance::tables::rowVersions},
    });
    insurance::sheets::registerSheets();
    insurance::registry::registerRegistryWindow();
    registerRegistryEntryPage();
    registerRegistryOperations();
    insurance::hospital::registerHospitalBillWindow();
    insurance::contractdetails::registerContractDetailsWindow();
    insurance::contractdetails::registerCardContracts();
    insurance::referrals::registerReferralWindows();
    insurance::inpatient::registerInpatientWindows();
    insurance::ceilings::registerCeilingDesk();
    insurance::nationalservice::registerNationalService();
}

}  // namespace clinic::insurance
