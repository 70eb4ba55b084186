/*
 * Converts a column value to a date-time, trying ISO text first and then its first 19 characters
 * as a plain stamp.
 */
#include "core/db/Stamp.h"

namespace clinic {

QDateTime dateTimeOf(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    const QString s = v.toString();
    QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return d;
}

}  // namespace clinic
