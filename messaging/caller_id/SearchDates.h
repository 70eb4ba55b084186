#pragma once
// The date pair of a search box: one date alone is that day, both an inclusive range,
// neither no condition. Appends " AND <column> ..." with bound values.
#include "core/date/StoredDate.h"
#include <QString>
#include <QVariantList>

namespace clinic::messaging::callerid {

inline void addDateFilter(QString& sql, QVariantList& v, const QString& column, const QString& fromTyped,
                          const QString& toTyped) {
    // A bound typed in Persian or Arabic-Indic digits, or short ("1402/5/1"), is the same day.
    const QString from = date::stored(fromTyped), to = date::stored(toTyped);
    if (!from.isEmpty() && !to.isEmpty()) {
        sql += " AND " + column + " BETWEEN ? AND ?";
        v << from << to;
    } else if (!from.isEmpty() || !to.isEmpty()) {
        sql += " AND " + column + " = ?";
        v << (from.isEmpty() ? to : from);
    }
}

}  // namespace clinic::messaging::callerid
