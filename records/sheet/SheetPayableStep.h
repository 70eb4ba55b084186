#pragma once
// The step that brings stored sheets which keep their patient's money on themselves to the
// one payable rule of SheetMoney.h. What was paid (the sheet's paid amount and the visit lines
// that carry its payment) is never touched: a sheet paid under an older rule shows what it owes
// or has in hand now.
#include "core/db/Database.h"
#include <QList>

namespace clinic::records::sheet {

// Over the whole sheets that `sheetCondition` (an SQL condition on table noskhehha, no values)
// keeps: free lines claim no subsidy or supplementary share, every line's payable is the line
// rule, and each sheet's subsidy and supplementary totals, payable and balance follow its lines
// and its own addition and discount. Returns the patients whose figures moved, for their balance
// copies (the caller's, who may reach them).
QList<qint64> bringToOnePayable(Database& db, const QString& sheetCondition);

}  // namespace clinic::records::sheet
