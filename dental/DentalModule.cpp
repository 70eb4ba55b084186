#include "dental/DentalModule.h"
#include "dental/chart_ui/RegisterChartWindow.h"
#include "dental/chart/ChartSchema.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"
#include "dental/printout/ChartPrintout.h"
#include "dental/tooth_picker/ToothPicker.h"
#include "dental/tooth_picker/ToothPickerSettings.h"

namespace clinic {

void registerDentalModule() {
    schema::registerMigrations("dental", {
        {1, "dental chart tables", &chart::chartTables},
        {5, "tooth picker settings", dental::pickerSettingColumns},
    });
    registerChartWindow();
    dental::registerToothPicker();
    dental::registerChartPrintout();
}

}  // namespace clinic
