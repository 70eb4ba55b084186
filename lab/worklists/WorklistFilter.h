#pragma once
// The four boxes of the worklist window as a condition on the result rows: one date alone
// is that single day (not a range up to it), one order code alone is that order.
#include "core/db/Conditions.h"
#include <QString>

namespace clinic::lab::worklists {

struct WorklistRange {
    QString dateFrom, dateTo;    // "yyyy/mm/dd"
    QString codeFrom, codeTo;    // order codes as typed
};

// The conditions on natije_azmayeshat. Throws InputError when an order code is not a whole
// number.
Conditions worklistCondition(const WorklistRange& range);

}  // namespace clinic::lab::worklists
