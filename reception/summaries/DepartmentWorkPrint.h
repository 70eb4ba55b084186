#pragma once
// The departments' work of one day, shift and user ("سرجمع کارکرد بخش ها"): the day, shift
// and user come from the search's parameters but are this print's own conditions.
#include "core/report/ReportRenderer.h"
#include "reception/summaries/DepartmentWork.h"

namespace clinic::reception::admission {
struct DeskView;
}

namespace clinic::reception::summaries {

report::Rendered renderDepartmentWork(Database& db, const DepartmentWork& w, const WorkDay& day);

// Runs it; false when refused.
bool runDepartmentWork(admission::DeskView& v);

}  // namespace clinic::reception::summaries
