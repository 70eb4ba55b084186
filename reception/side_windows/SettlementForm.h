#pragma once
// The settlement form of an inpatient file number "فرم تسویه مالی": the file's visit lines
// summed by department (paid, cost, difference, discount), under the current line's date,
// patient, file number, doctor and anaesthetist, with the total paid and three signatures.
#include "core/export/DataTable.h"
#include "core/report/FixedLayout.h"
#include "reception/visit/VisitLine.h"

#include <QString>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::reception::sidewindows {

namespace msg {
inline const QString NoFileNumber = QStringLiteral("  شماره پرونده ای جهت جستجو وجود ندارد  ");
inline const QString NoLinesForFile = QStringLiteral(" . هیچ رکوردی برای شماره پرونده مورد نظر پیدا نشد ");
}  // namespace msg

// The file's lines by department (code_bakhsh, name_bakhsh, tedad, s_azad ... s_bes), by cost.
DataTable fileDepartmentSums(Database& db, const QString& fileNumber);
// The printed form over those sums, headed by the current line.
report::FixedLayout settlementLayout(Database& db, const reception::visit::VisitLine& current, const DataTable& sums);

// Print_Tasvieh_Mali_Parvandeh: previews the form of the file; without lines, says so.
// True when the form was shown.
bool Print_Tasvieh_Mali_Parvandeh(Database& db, const reception::visit::VisitLine& current, const QString& fileNumber);
// The file-number box's double click: the form of the line's file number, trimmed.
bool fileNumberDoubleClicked(Database& db, const reception::visit::VisitLine& current);

}  // namespace clinic::reception::sidewindows
