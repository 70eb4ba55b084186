#pragma once
// The registry's editable sheets: the current patient's card, file sheet, booklet page,
// fingerprint sheet and medical-record sheet, the list, and the debtor lists. Each is a
// report template under patients/bimaran/list/ that a centre may redesign; the data each
// offers are built here, at the moment of use.
#include "core/export/DataTable.h"
#include "core/report/ReportData.h"

#include <QString>

namespace clinic {
class Database;
}
namespace clinic::patients {
struct RegistryView;
}

namespace clinic::patients::prints {

enum class Sheet { Card, File, List, Daftarche, Fingers, MedicalRecords, Debtors1, Debtors2, Debtors3 };

// The template's path under the report folders ("patients/bimaran/list/...").
QString sheetTemplate(Sheet s);
// What the sheet needs before it can be shown: the current patient or a listed one.
bool needsPatient(Sheet s);
bool needsList(Sheet s);
bool isDebtorList(Sheet s);

// The data a sheet's template reads:
//   every sheet: onvan (the centre's name), print_time;
//   Card, File, Daftarche, Fingers, MedicalRecords: the current patient's columns as single
//     values ({{name}}, {{famil}}, {{name_bimeh}}, ...);
//   Card, File, List, Daftarche: the list section Bimaran (every listed patient);
//   File, Fingers: Picture1..Picture4 (data URIs) and the section BD_Fingers_Bmp;
//   MedicalRecords: the section DB_web_form (the patient's questionnaire rows);
//   Debtors1..3: the section DB_List_Bedehkaran (code_bimar, name_bimar, s_r_bed, s_r_bes,
//     mandeh), its count tedad and total s_mandeh.
report::ReportData sheetData(RegistryView& v, Sheet s);

// The questionnaire rows of a patient; none without the questionnaire table.
DataTable webFormRows(Database& db, qint64 codeBimar);
// Patients whose balance is above 0, largest first (the accounts' balance rule).
DataTable debtorTable(Database& db);

}  // namespace clinic::patients::prints
