#include "dental/DentalModule.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"
#include "dental/imaging/ImagingSchema.h"
#include "dental/imaging_ui/ImagingRegistration.h"
#include "dental/lab/LabSchema.h"
#include "dental/lab_ui/LabWindows.h"
#include "dental/plan/PlanSchema.h"
#include "dental/plan_ui/PlanWindow.h"

namespace clinic {

void registerDentalModule() {
    schema::registerMigrations("dental", {
        {2, "treatment-plan lines", dental::plan::planTable},
        {3, "dental-laboratory tariffs and orders", dentallab::labTables},
        {4, "imaging links: program hand-over, imaging database settings and pictures", dental::imaging::createImagingTables},
    });
    dental::registerPlanWindow();
    registerDentalLabWindows();
    dental::registerImaging();
}

}  // namespace clinic
