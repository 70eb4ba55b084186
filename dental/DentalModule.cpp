#include "dental/DentalModule.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"

namespace clinic {

void registerDentalModule() {
    schema::registerMigrations("dental", {
    });
}

}  // namespace clinic
