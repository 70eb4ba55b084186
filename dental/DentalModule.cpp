#include "dental/DentalModule.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"
#include "dental/plan/PlanSchema.h"
#include "dental/plan_ui/PlanWindow.h"

namespace clinic {

void registerDentalModule() {
    schema::registerMigrations("dental", {
        {2, "treatment-plan lines", dental::plan::planTable},
    });
    dental::registerPlanWindow();
}

}  // namespace clinic
