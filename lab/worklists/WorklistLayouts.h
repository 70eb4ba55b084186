#pragma once
// The printed layouts of the worklists: a mark list prints the order (or its turn number),
// patient, sex, age and one column per printed test; the text lists share one layout with
// the order, patient, sex, age in years, row number, turn number and the test text. Every
// title band shows the dates that were set and, where the layout has it, the turn range.
#include "core/export/DataTable.h"
#include "core/report/ReportRenderer.h"
#include "lab/worklists/WorklistBuild.h"

namespace clinic::lab::worklists {

// "first  To: last".
QString turnRangeText(const TurnRange& turns);

report::Rendered worklistLayout(const Worklist& list, const DataTable& rows, const WorklistRange& range,
                                const TurnRange& turns);

}  // namespace clinic::lab::worklists
