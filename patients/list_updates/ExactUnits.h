#pragma once
// Money sums that come out exact on both engines: SQLite keeps NUMERIC amounts as floating
// point and would add them as such, so amounts are summed as whole ten-thousandths.
#include "core/money/Money.h"

#include <QString>
#include <QVariant>

namespace clinic::patients::listupd {

// "SUM(CAST(ROUND(<expr>*10000) AS BIGINT))": NULL when no row is summed.
QString unitsSum(const QString& expr);
// Such a sum read back (NULL: 0). PostgreSQL gives SUM(bigint) as numeric, which the driver
// may hand over as text or as a (whole) double.
Money unitsValue(const QVariant& tenThousandths);

}  // namespace clinic::patients::listupd
