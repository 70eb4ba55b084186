#include "dental/DentalModule.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"
#include "dental/tooth_picker/ToothPicker.h"
#include "dental/tooth_picker/ToothPickerSettings.h"

namespace clinic {

void registerDentalModule() {
    schema::registerMigrations("dental", {
        {5, "tooth picker settings", dental::pickerSettingColumns},
    });
    dental::registerToothPicker();
}

}  // namespace clinic
