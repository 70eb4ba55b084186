#pragma once
// The four boxes of the worklist window as a condition on the result rows: one date alone
// is that single day (not a range up to it), one order code alone is that order.
#include <QString>
#include <QVariantList>

namespace clinic::worklists {

struct WorklistRange {
    QString dateFrom, dateTo;    // "yyyy/mm/dd"
    QString codeFrom, codeTo;    // order codes as typed
};

struct WorklistCondition {
    QString sql;                 // " AND ..." pieces with ? placeholders, on natije_azmayeshat
    QVariantList params;
};

// Throws InputError when an order code is not a whole number.
WorklistCondition worklistCondition(const WorklistRange& range);

}  // namespace clinic::worklists
