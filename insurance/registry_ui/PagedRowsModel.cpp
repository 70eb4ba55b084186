/*
 * Pads the column shomare_safeh_noskheh to two digits, so 7 shows as 07 and 123 stays 123; a null
 * stays blank, other columns use the base.
 */
#include "insurance/registry_ui/PagedRowsModel.h"

namespace clinic::insurance::registry {

QVariant PagedRowsModel::displayValue(const Row& row, int column) const {
    if (field(column) == QLatin1String("shomare_safeh_noskheh")) {
        const QVariant v = row.value(field(column));
        if (v.isNull()) return {};
        return QStringLiteral("%1").arg(v.toLongLong(), 2, 10, QChar('0'));
    }
    return clinic::PagedListModel::displayValue(row, column);
}

}  // namespace clinic::insurance::registry
