#include "insurance/InsuranceModule.h"
#include "core/patient_codes/PatientCodeColumns.h"
#include "core/db/Schema.h"
#include "core/lookup_tables/LookupReferences.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "insurance/InsuranceSchema.h"
#include "insurance/ceilings/CeilingTables.h"
#include "insurance/ceilings_ui/CeilingDesk.h"
#include "insurance/contract_details/ContractDetails.h"
#include "insurance/contract_details_ui/TF_Bimeha_Detail.h"
#include "insurance/hospital_bill/HospitalBillSchema.h"
#include "insurance/hospital_bill/HospitalBills.h"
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
        // Steps 1, 2 and 5 once added the sheet and line columns of the claim files, the sheet and
        // laboratory order header's columns and the indexes of their searches: the shared records,
        // which own the sheets and the lines, make them now; the claim-file folder is the core's
        // settings (the numbers stay: databases have them recorded).
        {1, "sheet and line columns of the insurers' claim files; second claim-file folder", [](Database&) {}},
        {2, "every column of the sheet and laboratory order header, and the indexes of their searches",
         [](Database&) {}},
        {3, "the sheet registry's last search, one row per user", insurance::registry::filterTable},
        // 4 was the cash-desk link column of the visit lines: the visit table's own migrations
        // (reception, before this desk) make it.
        {5, "indexes of the searches by file number and admission number", [](Database&) {}},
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
    // The main window's latest data date after login takes the latest hospital bill.
    modules::setHook(modules::hooknames::LatestHospitalBillDate, [](AppState& s, const QVariantList&) -> QVariant {
        return s.db ? insurance::hospital::latestBillDate(*s.db) : QString();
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
    // The lookup codes the inpatient episodes and their services, the hospital bills and the
    // referrals hold: a lookup row they hold is not deleted.
    lookups::addReferences({
        {"bakhshha", "bastari", "code_bakhsh"},
        {"bakhshha", "darmanhay_bastari", "code_bakhsh"},
        {"bimeha", "bastari", "code_bimeh"},
        {"bimeha", "darmanhay_bastari", "code_bimeh"},
        {"bimeha", "sorat_hesabe_bimarestan", "code_bimeh"},
        {"mokammelha", "bastari", "code_mokammel"},
        {"mokammelha", "moarefiha", "code_mokammel"},
        {"yaraneha", "bastari", "code_yaraneh"},
        {"tabagheh_darman", "darmanhay_bastari", "code_tabagheh_darman"},
        {"noa_bastari", "darmanhay_bastari", "code_noa_bastari"},
        {"noa_bastari", "bastari", "code_noa_bastari"},
    });
    // An insurer's contract details go with the insurer.
    lookups::addOwnedRows({{"bimeha", "bimeha_detail", "code_bimeh"}});
    // Inpatient episodes and referral letters name the patient.
    patientcodes::addPatientCodeColumns({{"bastari", "code_bimar"}, {"moarefiha", "code_bimar"}});
}

}  // namespace clinic::insurance
