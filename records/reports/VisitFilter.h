#pragma once
// The filter record as conditions on the visit lines (morajeat, alias m): the dates, every
// single code that is chosen (not 0), the several-choice code lists and the texts. Only
// placeholders enter the statement; the values are bound.
#include "core/db/Conditions.h"
#include "core/state/ReportFilter.h"

namespace clinic::records::reports {

Conditions visitWhere(const ReportFilter& f);

}  // namespace clinic::records::reports
