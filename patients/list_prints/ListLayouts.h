#pragma once
// The registry's fixed printed layouts: lists of the listed patients, the summary by
// referrer, the record card and the record for the insurer.
#include "core/report/FixedLayout.h"
#include "patients/PatientRecord.h"
#include "patients/PatientSearch.h"

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace listprints {

enum class ListLayout {
    Patients,      // TQR_print_list_bimaran
    WithDoctors,   // TQR_Bimaran_Ba_Pezeshk
    Addresses,     // TQR_Print_List_Address
    Special1,      // TQR_Bimaran_Print_Khas_1
};
report::FixedLayout listLayout(ListLayout which, const QString& centre, int rows);
report::Rendered renderList(Database& db, ListLayout which, const PatientFilter& scope);
// The patients given, in the order given: the rows as the screen lists them.
report::Rendered renderList(Database& db, ListLayout which, const std::vector<qint64>& codes);

// TF_Sarjam_Be_Tafkik_Moaref over the listed patients.
report::Rendered renderReferrerSummary(Database& db, const PatientFilter& scope);

// TQR_Parvandeh_Bimar and TQR_Print_Prvanedeh_Jahate_Bimeh of one patient.
report::Rendered renderRecordCard(Database& db, const PatientRecord& patient);
report::Rendered renderInsurerRecord(Database& db, const PatientRecord& patient);

}  // namespace listprints

}  // namespace clinic::patients
