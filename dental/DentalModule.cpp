#include "dental/DentalModule.h"
#include "dental/chart_ui/RegisterChartWindow.h"
#include "dental/chart/ChartSchema.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"

namespace clinic {

void registerDentalModule() {
    schema::registerMigrations("dental", {
        {1, "dental chart tables", &chart::chartTables},
    });
    registerChartWindow();
}

}  // namespace clinic
