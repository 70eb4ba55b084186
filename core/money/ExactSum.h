#pragma once
// Money sums that come out exact and the same on both engines. SQLite keeps NUMERIC amounts
// as floating point and would add them as such; summing whole ten-thousandths instead keeps
// every total exact to the fourth decimal, and PostgreSQL gives the same digits.
#include "core/money/Money.h"

#include <QString>
#include <QVariant>

namespace clinic::money {

// "SUM(CAST(ROUND(<expr>*10000) AS BIGINT))": NULL when no row is summed.
QString unitsSum(const QString& expr);
// Such a sum read back (NULL: 0). PostgreSQL gives SUM(bigint) as numeric, which the driver
// may hand over as text or as a (whole) double, exact up to 2^53 ten-thousandths.
Money unitsValue(const QVariant& tenThousandths);

}  // namespace clinic::money
