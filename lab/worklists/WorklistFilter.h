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

// A date bound as the result rows keep it and the list's heading prints it: a day typed short or
// in Persian or Arabic-Indic digits as "yyyy/mm/dd"; a text that names no day only loses its
// Persian digits (and finds nothing).
QString boundDay(const QString& typed);

// The conditions on natije_azmayeshat. Throws InputError when an order code is not a whole
// number.
Conditions worklistCondition(const WorklistRange& range);

}  // namespace clinic::lab::worklists
