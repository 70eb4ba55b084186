/*
 * Builds the SQL sum in whole ten-thousandths and reads its result back into Money; both sides
 * depend on the same factor of 10000.
 */
#include "core/money/ExactSum.h"

#include <cmath>

namespace clinic::money {

QString unitsSum(const QString& expr) { return QStringLiteral("SUM(CAST(ROUND(%1*10000) AS BIGINT))").arg(expr); }

Money unitsValue(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) return Money::fromUnits(std::llround(v.toDouble()));
    return Money::fromUnits(v.toString().section('.', 0, 0).toLongLong());
}

}  // namespace clinic::money
