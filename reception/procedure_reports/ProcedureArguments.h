#pragma once
// The 23 named text parameters every procedure report takes, read from the search window's
// boxes: an empty box passes an empty text. A several-choice in force (insurers,
// departments, doctors) passes its codes as a comma list in the "_str" parameter and an
// empty plain one; the several-shifts box passes its shift codes the same way.
#include "reception/search/SearchCriteria.h"
#include "core/procedures/Procedures.h"

namespace clinic::reception::procedurereports {

// The parameters in the order they are set.
const QStringList& argumentNames();

procedures::Params reportArguments(const search::SearchCriteria& c);

// The statement a database administrator would type for the same call, for the trace:
// "EXEC name @from_tarikh='...', ..." (apostrophes in values doubled).
QString execText(const QString& spName, const procedures::Params& args);

}  // namespace clinic::reception::procedurereports
