#include "lab/LabModule.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"
#include "lab/LabTables.h"
#include "lab/definitions/LabDefinitionsSchema.h"
#include "lab/results/TF_Natije_Azmayesh.h"
#include "lab/ui/LabDefinitionWindows.h"

namespace clinic {

void registerLabModule() {
    schema::registerMigrations("lab", {
        {1, "normal ranges, panels, default results and units of the tests", labdefs::definitionTables},
        {2, "result rows of laboratory orders", labtables::resultRows},
    });
    registerLabDefinitionWindows();
    registerLabResultWindows();
}

}  // namespace clinic
