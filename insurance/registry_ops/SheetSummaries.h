#pragma once
// The registry's summaries of the filtered sheets per insurer, department and shift, and the
// data the user-designed templates over the sheet list read.
#include "core/export/DataTable.h"
#include "core/report/ReportData.h"
#include "insurance/claims/ClaimSheets.h"

namespace clinic::insurance::registryops {

enum class SummaryGroup { Insurer, Department, Shift };

// One row per group: the code, its name, `tedad` and the sums s_azad (of r_noskheh), s_bimar,
// s_bimeh, s_mabeh, s_takhfif, s_bed, s_bes, s_pezeshk, s_mokammel, s_yaraneh.
DataTable summaryRows(Database& db, const insurance::claims::SheetFilter& filter, SummaryGroup group);

// The template of each summary, relative to reports/.
QString summaryTemplate(SummaryGroup group);
// The folder the summaries' and lists' templates are in, relative to reports/.
inline const QString kTemplateFolder = QStringLiteral("insurance/noskhehha/");

// The sheet list as templates read it: "noskhehha" and "frxDBDataset_noskhehha" (the listed
// sheets with the patient's, doctor's and insurer's names), "morajeat" (the current sheet's
// lines) and the summaries "DB_S_Bimeh", "DB_S_Bakkhsh", "DB_S_Shift" when given.
DataTable listedSheets(Database& db, const insurance::claims::SheetFilter& filter);
DataTable sheetLines(Database& db, qint64 codeNoskheh);
// The lines of every listed sheet, by sheet code and line order.
DataTable listedLines(Database& db, const insurance::claims::SheetFilter& filter);
report::ReportData templateData(Database& db, const insurance::claims::SheetFilter& filter, qint64 currentSheet);
void addSummary(report::ReportData& data, const DataTable& rows, SummaryGroup group);

}  // namespace clinic::insurance::registryops
