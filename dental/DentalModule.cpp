#include "dental/DentalModule.h"
#include "core/patient_codes/PatientCodeColumns.h"
#include "core/db/Schema.h"
#include "core/lookup_tables/LookupReferences.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "core/module/Registry.h"
#include "dental/chart/ChartSchema.h"
#include "dental/chart/PatientsCharted.h"
#include "dental/chart_ui/RegisterChartWindow.h"
#include "dental/imaging/ImagingSchema.h"
#include "dental/imaging_ui/ImagingRegistration.h"
#include "dental/lab/LabOrders.h"
#include "dental/lab/LabSchema.h"
#include "dental/lab/LabShareFigures.h"
#include "dental/lab_ui/LabWindows.h"
#include "dental/plan/PlanSchema.h"
#include "dental/plan_ui/PlanWindow.h"
#include "dental/printout/ChartPrintout.h"
#include "dental/tooth_picker_ui/ToothPicker.h"
#include "dental/tooth_picker/ToothPickerSettings.h"

namespace clinic::dental {

void registerDentalModule() {
    schema::registerMigrations("dental", {
        {1, "dental chart tables", &dental::chart::chartTables},
        {2, "treatment-plan lines", dental::plan::planTable},
        {3, "dental-laboratory tariffs and orders", dental::lab::labTables},
        {4, "imaging links: program hand-over, imaging database settings and pictures", dental::imaging::createImagingTables},
        // Step 5 once added settings columns; the core's settings steps define them now (the
        // number stays: databases have it recorded).
        {5, "tooth picker settings", [](Database&) {}},
    });
    modules::setHook(modules::hooknames::LabOrdersAlarmedOn, [](AppState& s, const QVariantList& a) -> QVariant {
        return s.db ? lab::alarmedOn(*s.db, s, a.value(0).toString()) : 0;
    });
    lab::registerShareFigures();
    registerPatientsCharted();
    registerChartWindow();
    dental::registerPlanWindow();
    registerDentalLabWindows();
    dental::registerImaging();
    dental::registerToothPicker();
    dental::registerChartPrintout();
    // The lookup codes the treatment plans hold: a lookup row they hold is not deleted.
    lookups::addReferences({
        {"pezeshkan", "tarhe_dandan", "code_pezeshk"},
    });
    // Treatment plans, charts and laboratory orders are the patient's.
    patientcodes::addPatientCodeColumns({
        {"tarhe_darman", "code_bimar"}, {"tarhe_dandan", "code_bimar"}, {"tarhe_dandan_sharh", "code_bimar"},
        {"labratvar", "code_bimar"},
    });
}

}  // namespace clinic::dental
