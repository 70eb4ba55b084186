#include "dental/DentalModule.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"
#include "dental/imaging/ImagingSchema.h"
#include "dental/imaging_ui/ImagingRegistration.h"
#include "dental/lab/LabSchema.h"
#include "dental/lab_ui/LabWindows.h"

namespace clinic {

void registerDentalModule() {
    schema::registerMigrations("dental", {
        {3, "dental-laboratory tariffs and orders", dentallab::labTables},
        {4, "imaging links: program hand-over, imaging database settings and pictures", dental::imaging::createImagingTables},
    });
    registerDentalLabWindows();
    dental::registerImaging();
}

}  // namespace clinic
