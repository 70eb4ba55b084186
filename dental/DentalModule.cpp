#include "dental/DentalModule.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"
#include "dental/lab/LabSchema.h"
#include "dental/lab_ui/LabWindows.h"

namespace clinic {

void registerDentalModule() {
    schema::registerMigrations("dental", {
        {3, "dental-laboratory tariffs and orders", dentallab::labTables},
    });
    registerDentalLabWindows();
}

}  // namespace clinic
