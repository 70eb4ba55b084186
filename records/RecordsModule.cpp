#include "records/RecordsModule.h"
#include "core/patient_codes/PatientCodeColumns.h"
#include "core/db/Schema.h"
#include "core/lookup_tables/LookupReferences.h"
#include "records/checks/LoginChecks.h"
#include "records/reports/IncomeReports.h"
#include "records/schema/RecordTables.h"

namespace clinic::records {

void registerRecordsModule() {
    // Registered right after core, so every desk's steps find these tables whole. A database
    // made before these steps were the records' own has every column and index already (the
    // desks that first needed them made them): each step here finds them and adds nothing,
    // and the desks' recorded numbers of those steps stay in schema_migrations unused.
    schema::registerMigrations("records", {
        // bimaran, in the order its pieces always ran.
        {1, "patients' key, birth date and the birthday index", tables::birthdayIndex},
        {2, "digits keys of the patients' phone numbers", tables::phoneKeyColumns},
        {3, "patient table bimaran", tables::patientTable},
        {4, "substring search indexes of the patient table", tables::searchIndexes},
        {5, "row version of patient rows and the patients' indexes other desks read", tables::patientIndexes},
        {6, "patient columns admission reads", tables::admissionPatientColumns},
        // noskhehha.
        {20, "prescription sheets that count in the patient's balance as a whole", tables::wholeSheetColumns},
        {21, "pharmacy sheet columns and the visit line of a sheet's payment", tables::pharmacySheetColumns},
        {22, "sheet header admission keeps in step with its line", tables::admissionSheetColumns},
        {23, "sheet columns of the insurers' claim files", tables::claimSheetColumns},
        {24, "every column of the sheet and laboratory order header, and the indexes of their searches",
         tables::sheetColumns},
        {25, "laboratory order typed amounts, unique turns and look-ups", tables::orderColumns},
        {26, "prescription sheets that keep their patient's money on themselves", tables::wholeSheetIndex},
        // morajeat.
        {40, "visit lines of pending consumption", tables::pendingIssueColumns},
        {41, "visit lines", tables::visitTable},
        {42, "visit line indexes of the desks' lists, settlements and returns", tables::visitIndexes},
        {43, "visit line columns of claim files, ceilings, inpatient episodes and referrals",
         tables::insurerLineColumns},
        {44, "visit lines that refund or add to what was paid for a sheet", tables::sheetPaymentChanges},
        {45, "the month of visit lines saved without it, from their date", tables::emptyMonths},
    });
    reports::registerIncomeOperations();
    checks::registerLoginChecks();
    // The lookup codes the visit lines, the prescription sheets and the patients' files hold: a
    // lookup row they hold is not deleted.
    lookups::addReferences({
        {"pezeshkan", "morajeat", "code_pezeshk"},
        {"pezeshkan", "noskhehha", "code_pezeshk"},
        {"pezeshkan", "bimaran", "code_pezeshk"},
        {"dastyaran", "morajeat", "code_dastyar"},
        {"bakhshha", "morajeat", "code_bakhsh"},
        {"bakhshha", "noskhehha", "code_bakhsh"},
        {"shiftha", "morajeat", "code_shift"},
        {"shiftha", "noskhehha", "code_shift"},
        {"shobeh", "morajeat", "code_shobeh"},
        {"shobeh", "noskhehha", "code_shobeh"},
        {"bimeha", "morajeat", "code_bimeh"},
        {"bimeha", "bimaran", "code_bimeh"},
        {"bimeha", "noskhehha", "code_bimeh"},
        {"mokammelha", "morajeat", "code_mokammel"},
        {"mokammelha", "bimaran", "code_mokammel"},
        {"yaraneha", "morajeat", "code_yaraneh"},
        {"yaraneha", "bimaran", "code_yaraneh"},
        {"pay", "morajeat", "code_pay"},
        {"tabagheh_darman", "morajeat", "code_tabagheh_darman"},
        {"moaref", "morajeat", "code_moaref"},
        {"bimaran_moaref", "bimaran", "code_moaref"},
        {"nesbat", "bimaran", "code_nesbat"},
        {"mahale_khedmat", "bimaran", "code_mahale_khedmat"},
        {"Tahsilat", "bimaran", "code_tahsilat"},
        {"hadese", "morajeat", "code_hadese"},
        {"natije_morajeh", "morajeat", "code_natije_morajeh"},
    });
    // The columns of the shared records that hold a patient's code (the patient's own key aside):
    // a code change moves them, and a patient they hold is not deleted.
    patientcodes::addPatientCodeColumns({
        {"morajeat", "code_bimar"}, {"morajeat", "code_bimar_0"}, {"noskhehha", "code_bimar"},
        {"bimaran", "code_bimar_moraf"},
    });
}

}  // namespace clinic::records
