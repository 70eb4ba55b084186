#include "lab/LabModule.h"
#include "core/patient_codes/PatientCodeColumns.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/lookup_tables/LookupReferences.h"
#include "core/module/Registry.h"
#include "lab/LabTables.h"
#include "lab/definitions/LabDefinitionsSchema.h"
#include "lab/desk_ui/TF_Azmayeshgah.h"
#include "lab/results_ui/TF_Natije_Azmayesh.h"
#include "lab/definitions_ui/LabDefinitionWindows.h"
#include "lab/worklists_ui/TF_List_kar_azmayeshgah.h"
#include "lab/worklists/WorklistSchema.h"

namespace clinic::lab {

void registerLabModule() {
    schema::registerMigrations("lab", {
        {1, "normal ranges, panels, default results and units of the tests", lab::definitions::definitionTables},
        {2, "result rows of laboratory orders", lab::tables::resultRows},
        // The order header's typed amounts and its unique turns are the shared records' (they own
        // the sheets); the number stays, databases have it recorded.
        {3, "laboratory order turns and typed amounts", [](Database&) {}},
        {4, "worklists kept per workstation session", lab::worklists::worklistTable},
        // The row version of order headers is the shared records' (they own the sheets); the
        // number stays, databases have it recorded.
        {5, "row version of order headers", [](Database&) {}},
        // Two laboratory desks may keep one test's definitions at once.
        {6, "row version of normal ranges, panel lines and default results",
         [](Database& db) { rowversion::addColumn(db, {"Normal_Azmayeshat", "Nataije_Azmayesh", "Default_Natijeh_Azmayesh"}); }},
        {7, "laboratory orders count in their patient's balance as a whole", lab::tables::ordersCountWhole},
        {8, "laboratory orders owe their lines' payables, the subsidy and supplementary shares taken off",
         lab::tables::ordersToOnePayable},
    });
    registerLabDefinitionWindows();
    registerWorklistWindow();
    registerLabDeskWindow();
    registerLabResultWindows();
    // The lookup codes the test results hold: a lookup row they hold is not deleted.
    lookups::addReferences({
        {"bakhshha", "natije_azmayeshat", "code_bakhsh"},
        {"bimeha", "natije_azmayeshat", "code_bimeh"},
    });
    // Results and worklist rows are the patient's.
    patientcodes::addPatientCodeColumns({{"natije_azmayeshat", "code_bimar"}, {"List_Kar_Azmayeshgah", "code_bimar"}});
}

}  // namespace clinic::lab
