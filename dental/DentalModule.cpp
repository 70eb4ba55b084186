#include "dental/DentalModule.h"
#include "dental/imaging/ImagingSchema.h"
#include "dental/imaging_ui/ImagingRegistration.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"

namespace clinic {

void registerDentalModule() {
    schema::registerMigrations("dental", {
        {4, "imaging links: program hand-over, imaging database settings and pictures", dental::imaging::createImagingTables},
    });
    dental::registerImaging();
}

}  // namespace clinic
