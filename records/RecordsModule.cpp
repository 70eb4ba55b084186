#include "records/RecordsModule.h"
#include "core/db/Schema.h"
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
        // morajeat.
        {40, "visit lines of pending consumption", tables::pendingIssueColumns},
        {41, "visit lines", tables::visitTable},
        {42, "visit line indexes of the desks' lists, settlements and returns", tables::visitIndexes},
        {43, "visit line columns of claim files, ceilings, inpatient episodes and referrals",
         tables::insurerLineColumns},
    });
    reports::registerIncomeOperations();
    checks::registerLoginChecks();
}

}  // namespace clinic::records
