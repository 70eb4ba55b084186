#pragma once
// The work-share lists of the admission window: the doctor's and the assistant's listed
// visits with their shares, the same per department with a percentage per department, the
// date summary with the doctor's share block, and the doctors' workbook.
#include "core/export/DataTable.h"
#include "reception/admission/DeskMenu.h"

#include <functional>

namespace clinic::reception::workshare {

using Ask = std::function<bool(const QString& question)>;

void doctorShareList(admission::DeskView& view);      // "ليست درصد كاركرد پزشك"
void assistantShareList(admission::DeskView& view);   // "ليست درصد كاركرد دستيار"

// One row per department of the person's percentages: the sums of the filter's lines of that
// department, the percentage, and the paid and insured shares. Built in memory; nothing is
// written back.
enum class Person { Doctor, Assistant };
DataTable departmentShares(Database& db, const Conditions& filter, Person who, qint64 code);

// "ليست درصد كاركرد پزشك براساس بخشها"; ask answers " Export To Excel ? ".
void doctorDepartmentList(admission::DeskView& view, const Ask& ask);
void assistantDepartmentList(admission::DeskView& view);   // "ليست درصد كاركرد دستيار بر اساس بخشها"

// The doctors' paid and insured totals with their percentages and laboratory charges
// (workbook columns code_pezeshk ... s_labratvar).
DataTable doctorsWork(Database& db, const Conditions& filter, const QString& from, const QString& to);
// "Export to Execl": the workbook under Export/Morajeat_Karkerd_Pezeshk/<date>/, its folder
// opened; the written file, empty on failure.
QString exportDoctorsWork(admission::DeskView& view);

void dateSummary(admission::DeskView& view);          // "سرجمع  به تفكيك تاريخ"

}  // namespace clinic::reception::workshare
