#pragma once
// The laboratory charges that reception's work shares deduct: one rule, kept with the orders.
// Reception asks them through hooknames::LabDeduction and LabByDoctor, which this desk
// registers; 0 while dentistry is not built.
#include "core/money/Money.h"

#include <QHash>
#include <QString>

namespace clinic {
class Database;
}

namespace clinic::dental::lab {

// Charges (r_bes) of the doctor (and of the assistant when its code is above 0; a doctor code
// of 0 reads the orders of no doctor, so nothing) on finished, invoiced and posted orders
// whose delivery date falls in the range.
Money shareDeduction(Database& db, qint64 pezeshk, qint64 dastyar, const QString& from, const QString& to);
// The same charges per doctor, the order's alarm date in the range (the doctors' workbook),
// or with byDelivery its delivery date (the summary of doctors).
QHash<qint64, Money> shareDeductionByDoctor(Database& db, const QString& from, const QString& to,
                                            bool byDelivery = false);

void registerShareFigures();

}  // namespace clinic::dental::lab
