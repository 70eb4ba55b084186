#include "reception/ReceptionModule.h"
#include "core/patient_codes/PatientCodeColumns.h"
#include "reception/ReaderHooks.h"
#include "reception/side_windows/SideWindows.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/lookup_tables/LookupReferences.h"
#include "core/module/Registry.h"
#include "reception/catalogue/Catalogue.h"
#include "reception/catalogue/CatalogueSchema.h"
#include "reception/procedures/DeskProcedures.h"
#include "reception/procedures/ProcedureTables.h"
#include "core/procedures/Procedures.h"
#include "reception/catalogue_ui/TF_Tarif_Darman.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"
#include "reception/admission_ui/AdmissionModule.h"
#include "reception/visit/PermanentLines.h"
#include "reception/settlement_ui/TF_Tasvieh_Morajeat.h"
#include "reception/visit/VisitSchema.h"
#include "core/module/ReceptionHooks.h"
#include "core/maintenance/DynamicsOperation.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/pickers/PickerSchema.h"
#include "reception/pickers_ui/PickerWindows.h"
#include "reception/presets_ui/PresetsRegistration.h"
#include "reception/presets/PresetsSchema.h"
#include "reception/cashdesk/CashDeskRegistration.h"
#include "reception/credits/CreditsRegistration.h"
#include "reception/patient_prints/PatientPrintsRegistration.h"
#include "reception/search/ReportFilter.h"
#include "reception/search/SearchStore.h"
#include "core/module/NamedHooks.h"
#include "reception/procedure_reports/ReportCatalogue.h"
#include "reception/procedure_reports/ReportProviders.h"
#include "reception/printed_lists/PrintedListsMenu.h"
#include "reception/work_share/WorkShareMenu.h"
#include "reception/permanent/PermanentMenu.h"
#include "reception/report_module/PatientsByVisitCount.h"
#include "reception/summaries/RegisterSummaries.h"
#include "reception/bulk_edit/BulkEditMenu.h"
#include "reception/desk_ops/SheetDetach.h"
#include "reception/returns/ReturnsMenu.h"
#include "reception/returns/VisitReturn.h"
#include "reception/scripts/ScriptsMenu.h"
#include "reception/list_ops/ListOpsMenu.h"
#include "reception/desktop_copies/DesktopCopiesMenu.h"
#include "reception/desktop_exports/VisitDesktopExports.h"
#include "reception/patient_notes/PatientNotesMenu.h"

namespace clinic::reception {

void registerReceptionModule() {
    // Migration steps of the reception subsystem, in order. Each step is idempotent.
    // Catalogue and picker steps are 1 and 2; the visit and desk steps follow from 10.
    schema::registerMigrations("reception", {
        {1, "service catalogue and its side tables", catalogue::catalogueTables},
        {2, "service picker basket and lookups", catalogue::pickerTables},
        {3, "insurer ceiling periods", deskprocedures::procedureTables},
        // Steps 10 (the visit lines), 102, 119, 121, 181, 240 to 243 and 252 (their indexes and
        // columns) once made the visit table: the shared records, which own it, make it now (the
        // numbers stay: databases have them recorded).
        {10, "visit lines", [](Database&) {}},
        {11, "admission desk columns of neighbouring tables", visit::admissionNeighbourColumns},
        {12, "admission desk settings", visit::admissionSettings},
        {101, "row version of service rows", [](Database& db) { rowversion::addColumn(db, {"darmanha"}); }},
        {102, "index of the lines not yet permanent", [](Database&) {}},
        {119, "negative payments of the visit lines by date", [](Database&) {}},
        {121, "settlement link of the visit lines", [](Database&) {}},
        // Steps 122, 150, 160, 170 and 180 once added settings columns; the core's settings
        // steps define them now (the numbers stay: databases have them recorded).
        {122, "switch of the walk-in dialog's payment kind", [](Database&) {}},
        {130, "each user's ticks of insurers, departments and link codes", pickers::tickTables},
        {140, "visit service of each doctor row number per insurer", presets::visitServiceTable},
        {141, "shortcut-key presets of the admission desk", presets::shortcutKeyTable},
        {150, "insurers' family and personal ceilings, the payment dialog's kind", [](Database&) {}},
        {160, "credit, referral and birthday settings", [](Database&) {}},
        // 161 was the patients' birthday index: the shared records, which own the table, make it.
        {170, "walk-in patients with a patient row", [](Database&) {}},
        {180, "cash desk switches (its proposed pay kind is setting.Code_Pay of step 150)", [](Database&) {}},
        {181, "cash desk lists of the day", [](Database&) {}},
        {190, "visit search switches and each workstation's filter row", search::searchTables},
        {200, "catalogue of the procedure reports", procedurereports::catalogueTable},
        {240, "the line a return's counter line gives back", [](Database&) {}},
        {241, "indexes of the examination desk's day lists", [](Database&) {}},
        {242, "visit lines by the time they were written (the daily summary's figures)", [](Database&) {}},
        {243, "visit lines by link code", [](Database&) {}},
        // Admission takes a free appointment slot under the same version guard the booking uses.
        {250, "row version of the appointment slots", [](Database& db) { rowversion::addColumn(db, {"vaght_dehi"}); }},
        // Two desks may keep the doctors' visit services or the shortcut-key presets at once.
        {251, "row version of the visit services and the shortcut-key presets",
         [](Database& db) { rowversion::addColumn(db, {"visite_pezeshkan", "short_cut_key"}); }},
        {252, "visit lines by dental laboratory order", [](Database&) {}},
        // The book's columns of a slot, once made by the appointments desk's first step.
        {260, "every column of the appointment slots", visit::slotColumns},
        // Two desks may edit one insurer-ceiling period (the insurance desk's windows).
        {261, "row version of the insurer ceiling periods", [](Database& db) { rowversion::addColumn(db, {"bimeh_bimar"}); }},
    });

    // Settlement of unpaid lines (the hidden menu item and admission's "تسویه").
    modules::addWindow("TF_Tasvieh_Morajeat", [](AppState& state, QWidget* parent) -> QWidget* {
        return new settlement::TF_Tasvieh_Morajeat(state, parent);
    });

    // The service picker and the catalogue, for the desks that open them by name (the pharmacy).
    modules::addWindow("TF_Select_Darman", [](AppState& state, QWidget* parent) -> QWidget* {
        return new picker::TF_Select_Darman(state, parent);
    });
    modules::addWindow("TF_Tarif_Darman", [](AppState& state, QWidget* parent) -> QWidget* {
        return new catalogue::TF_Tarif_Darman(state, parent);
    });

    // The named database operations with their default bodies.
    deskprocedures::registerDefaultProcedures();
    procedurereports::registerShippedProviders();
    maintenance::registerJob(maintenance::jobs::RefreshPatientBalances,
                             QStringLiteral("مانده حساب بیماران بازسازی شد"),
                             [](Database& db, const AppState&) { return QString::number(balance::refreshAllBalanceCopies(db)); });

    // Menu entries of the reception subsystem.
    MenuEntry tariffs;
    tariffs.menu = QString::fromLatin1(menus::Settings);
    tariffs.objectName = "N_Tarif_Darmanha";
    tariffs.caption = QStringLiteral("تعريف درمانها");
    tariffs.right = "AB_Tarif_Darman";
    tariffs.refusal = catalogue::msg::NoRight;
    tariffs.order = 20;
    tariffs.open = [](AppState& state, QWidget* mainWindow) {
        catalogue::TF_Tarif_Darman::open(state, mainWindow);
    };
    modules::addMenuEntry(tariffs);
    admission::registerAdmission();
    pickers::registerPickerWindows();
    presets::registerPresetWindows();
    cashdesk::registerCashDesk();
    credits::registerCredits();
    workshare::registerWorkShare();
    printedlists::registerPrintedLists();
    permanent::registerPermanent();
    reportmodule::registerReportModule();
    summaries::registerSummaries();
    patientprints::registerPatientPrints();
    returns::registerReturns();
    bulkedit::registerBulkEdit();
    deskops::registerDeskOps();
    scripts::registerScripts();
    sidewindows::registerSideWindows();
    listops::registerListOps();
    desktopcopies::registerDesktopCopies();
    desktopexports::registerDesktopExports();
    patientnotes::registerPatientNotes();
    search::registerLastSearchHook();
    receptionHooks().sabtDaemMorajeat = [](Database& db, AppState& state) { return visit::Sabt_Daem_Morajeat(db, state); };
    registerReaderHooks();
    // The lookup codes the services, the appointments, the patients' insurances, the shortcut keys
    // and the doctors' rounds hold: a lookup row they hold is not deleted.
    lookups::addReferences({
        {"pezeshkan", "vaght_dehi", "code_pezeshk"},
        {"pezeshkan", "darmanha", "code_pezeshk"},
        {"pezeshkan", "short_cut_key", "code_pezeshk"},
        {"dastyaran", "short_cut_key", "code_dastyar"},
        {"bakhshha", "darmanha", "code_bakhsh"},
        {"bakhshha", "vaght_dehi", "code_bakhsh"},
        {"bakhshha", "visite_pezeshkan", "code_bakhsh"},
        {"bakhshha", "short_cut_key", "code_bakhsh"},
        {"shobeh", "vaght_dehi", "code_shobeh"},
        {"bimeha", "darmanha", "code_bimeh"},
        {"bimeha", "bimeh_bimar", "code_bimeh"},
        {"bimeha", "vaght_dehi", "code_bimeh"},
        {"bimeha", "visite_pezeshkan", "code_bimeh"},
        {"bimeha", "short_cut_key", "code_bimeh"},
        {"mokammelha", "short_cut_key", "code_mokammel"},
        {"yaraneha", "darmanha", "code_yaraneh"},
        {"yaraneha", "short_cut_key", "code_yaraneh"},
        {"tabagheh_darman", "darmanha", "code_tabagheh_darman"},
        {"darmanha_Alarm", "darmanha", "code_alarm"},
    });
    // Appointment slots and the insurer's sessions per patient hold the patient's code.
    patientcodes::addPatientCodeColumns({{"vaght_dehi", "code_bimar"}, {"bimeh_bimar", "code_bimar"}});
}

}  // namespace clinic::reception
