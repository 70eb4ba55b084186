#pragma once
// A search's date pair as the desks build it: only one bound filled means that one day,
// both mean an inclusive range, none means no condition. Appends " AND ..." with bound
// values to the caller's statement.
#include "core/date/StoredDate.h"

#include <QString>
#include <QVariantList>

namespace clinic::warehouse::consumables {

inline void addDateRange(QString& sql, QVariantList& params, const QString& column, const QString& from,
                         const QString& to) {
    const QString f = date::stored(from), t = date::stored(to);
    if (!f.isEmpty() && !t.isEmpty()) {
        sql += " AND " + column + " BETWEEN ? AND ?";
        params << f << t;
    } else if (!f.isEmpty() || !t.isEmpty()) {
        sql += " AND " + column + " = ?";
        params << (f.isEmpty() ? t : f);
    }
}

}  // namespace clinic::warehouse::consumables
