#include "patients/PatientsModule.h"
#include "core/patient_codes/PatientCodeColumns.h"
#include "core/lookup_tables/LookupReferences.h"
#include "core/module/NamedWindows.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"
#include "patients/PatientCodes.h"
#include "patients/PatientsSchema.h"
#include "patients/checkup_ui/CheckupRegistration.h"
#include "patients/clinical/ClinicalSchema.h"
#include "patients/clinical_ui/ClinicalWindows.h"
#include "patients/documents/DocumentShelf.h"
#include "patients/documents_ui/Documents.h"
#include "patients/examination_ui/ExaminationRegistration.h"
#include "patients/examination/ExaminationSchema.h"
#include "patients/code_change_ui/CodeChangeRegistration.h"
#include "patients/exports/PatientListExports.h"
#include "patients/fiscal_year_ui/FiscalYearCommands.h"
#include "patients/history/HistoryChecklist.h"
#include "patients/history_ui/HistoryRegistration.h"
#include "patients/picture_slots_ui/PictureSlotsRegistration.h"
#include "patients/image_bank_ui/ImageBankRegistration.h"
#include "patients/image_bank/ImageBank.h"
#include "patients/image_bank/ImageBankSchema.h"
#include "patients/portrait/Portrait.h"
#include "patients/entry_ui/EntryTools.h"
#include "patients/pick_lists_ui/CodeListWindows.h"
#include "patients/pick_lists/PickListTables.h"
#include "core/module/HookNames.h"
#include "patients/letters_ui/TF_Nameha.h"
#include "patients/list_prints/ListPrintItems.h"
#include "patients/list_updates/ListUpdateItems.h"
#include "patients/medication_ui/MedicationRegistration.h"
#include "patients/medication/MedicationSchema.h"
#include "patients/medical_record/MedicalRecord.h"
#include "patients/medical_record_ui/MedicalRecordRegistration.h"
#include "patients/prints/RegistryPrints.h"
#include "patients/record_sheets_ui/RecordSheets.h"
#include "patients/registry_ui/PatientWindows.h"
#include "core/maintenance/DynamicsOperation.h"

namespace clinic::patients {

void registerPatientsModule() {
    schema::registerMigrations("patients", {
        // Steps 1 and 2 once made the patient table bimaran and its substring search indexes: the
        // shared records, which own the table, make them now (as they make 101, 102, 104 and 105
        // below); steps 3, 4 and 18 once added settings columns, which the core's settings steps
        // define now (the numbers stay: databases have them recorded).
        {1, "patient table bimaran", [](Database&) {}},
        {2, "substring search indexes of the patient table", [](Database&) {}},
        {3, "settings read by the patient windows", [](Database&) {}},
        {4, "audit columns written by the registry", [](Database&) {}},
        {5, "sexes", patients::tables::sexTable},
        {6, "patient portrait photographs", patients::portrait::createTable},
        {7, "pick lists of the patient form", patients::picklists::createPickListTables},
        {8, "patient classes and jobs", patients::picklists::createCodeListTables},
        {16, "patient documents", patients::documents::createPatientDocumentsTable},
        {17, "visit description files", patients::documents::createVisitDocumentsTable},
        {18, "automatic search of visit description files", [](Database&) {}},
        // Steps 4 and 20 once gave core tables their DDL; the core's steps do now.
        {20, "user of a bulk posting in transaction_log", [](Database&) {}},
        {30, "image bank, record sheets and camera imports", patients::clinical::createPictureTables},
        {31, "per-user picture ticks of the image bank", patients::imagebank::createImageBankTables},
        // 40 was the examination desk's indexes on the visit table: reception, which owns that
        // table, registers them (a new database has no visit table yet at this point).
        {50, "examination measurements and questionnaires", patients::examination::createExaminationTables},
        {60, "medication lists and their drugs", patients::medication::createMedicationTables},
        {70, "letters and their attached files", patients::letters::createLetterTables},
        {80, "medical record sheets", patients::medicalrecord::createTable},
        {90, "medical history questions and checklists", patients::history::createTables},
        {101, "row version of patient rows", [](Database&) {}},
        {102, "patients by the time they were registered (the daily summary's count)", [](Database&) {}},
        {103, "row version of patient documents, visit files, record sheets and portraits",
         [](Database& db) {
             rowversion::addColumn(db, {"bimaran_tozihat", "morajeat_tozihat", "bimaran_parvandeh", "bimaran_aks_person"});
         }},
        {104, "patients by the month and day of birth", [](Database&) {}},
        {105, "patients still to send to the imaging program", [](Database&) {}},
    });
    patients::documents::registerDocuments();
    maintenance::registerJob(maintenance::jobs::RebuildNameSearchKeys,
                             QStringLiteral("کلیدهای جستجوی نام بازسازی شد"),
                             [](Database& db, const AppState&) { return QString::number(patients::rebuildSearchKeys(db)); });
    registerPatientListExports();
    patients::entry::registerEntryTools();
    patients::registerListUpdates();
    patients::registerListPrints();
    patients::prints::registerRegistryPrints();
    patients::registerFiscalYearTools();
    MenuEntry e;
    e.menu = menus::File;
    e.objectName = "N_menu_Bimaran";
    e.caption = QString::fromUtf8("     بيماران     ");
    e.order = 200;
    e.open = [](AppState& state, QWidget* main) {
        // The registry opens as the list.
        openPatientRegistry(state, main, 0);
    };
    modules::addMenuEntry(e);
    // Other desks (pharmacy, device loans, hospital bill, laboratory) ask for the registry by
    // its window name, as a picker: it opens on the list and hands back Code_Bimar_Entekhabi.
    modules::addWindow("TF_Bimaran", [](AppState& state, QWidget* parent) -> QWidget* {
        openPatientRegistry(state, parent, 0);
        return nullptr;   // shown and closed already
    });
    // A caller may name the patient to open on (second argument).
    modules::setHook("TF_Bimaran", [](AppState& state, const QVariantList& args) {
        return QVariant(openPatientRegistry(state, modules::hookParent(args), args.value(1).toLongLong()));
    });
    // The main window's latest data date after login takes the image bank's latest picture.
    modules::setHook(modules::hooknames::LatestPictureDate, [](AppState& s, const QVariantList&) -> QVariant {
        return s.db ? imagebank::latestPictureDate(*s.db) : QString();
    });
    // The main window's refresh keeps the largest patient code it knows of.
    modules::setHook("Max_Code_Bimar", [](AppState& state, const QVariantList&) {
        return QVariant(patients::Max_Code_Bimar(*state.db));
    });
    patients::registerCodeChange();
    patients::picklists::registerCodeListWindows();
    // The accounts' parties carry the patients' classes and jobs.
    for (const auto& [name, kind] : {std::pair{modules::hooknames::PatientClasses, patients::picklists::ListKind::Tabagheh},
                                     std::pair{modules::hooknames::PatientJobs, patients::picklists::ListKind::Job}})
        modules::setHook(name, [kind](AppState& state, const QVariantList&) -> QVariant {
            QList<QPair<qint64, QString>> out;
            if (state.db)
                for (const auto& r : patients::picklists::readRows(*state.db, kind)) out.append({r.code, r.name});
            return QVariant::fromValue(out);
        });
    patients::clinical::registerClinicalWindowHooks();
    patients::letters::registerLetters();
    patients::examination::registerExamination();
    patients::medication::registerMedicationLists();
    patients::recordsheets::registerRecordSheets();
    patients::checkup::registerCheckupDesk();
    patients::history::registerHistory();
    patients::pictureslots::registerPictureSlots();
    patients::medicalrecord::registerMedicalRecord();
    patients::imagebank::registerImageBank();
    // The lookup codes the image bank, the case histories, the examinations and the drugs used
    // hold: a lookup row they hold is not deleted.
    lookups::addReferences({
        {"pezeshkan", "bimaran_image", "code_pezeshk"},
        {"bakhshha", "tarikhche", "code_bakhsh"},
        {"bakhshha", "tarikhcheha", "code_bakhsh"},
        {"bakhshha", "bimaran_image", "code_bakhsh"},
        {"shiftha", "masraf_daro_hdr", "code_shift"},
        {"shiftha", "examination", "code_shift"},
        {"shobeh", "examination", "code_shobeh"},
        {"shobeh", "masraf_daro_hdr", "code_shobeh"},
        {"bimeha", "bimaran_image", "code_bimeh"},
    });
    // The patient's file beyond its row: a code change moves these, and a patient they hold is
    // not deleted.
    patientcodes::addPatientCodeColumns({
        {"bimaran_aks_person", "code_bimar"}, {"Bimaran_Image", "code_bimar"}, {"bimaran_parvandeh", "code_bimar"},
        {"bimaran_tozihat", "code_bimar"}, {"camera_imports", "code_bimar"}, {"Examination", "code_bimar"},
        {"ExaminationDetail", "code_bimar"}, {"masraf_daro_hdr", "code_bimar"}, {"morajeat_tozihat", "code_bimar"},
        {"Parvandeh_Pezeshki", "code_bimar"}, {"tarikhcheha", "code_bimar"},
    });
}

}  // namespace clinic::patients
