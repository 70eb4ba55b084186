#pragma once
// A looked-up name as one more column of a list: ", (SELECT MAX(expr) FROM table x WHERE on) AS as".
// Only for look-up tables the accounts stand on (their own, the core's, the shared records):
// those are there wherever the accounts are. Table and column names only: never a value.
#include "core/db/Database.h"
#include <QString>

namespace clinic::accounts::cashbook {

inline QString lookupColumn(const QString& table, const QString& expr, const QString& on, const QString& as) {
    return QStringLiteral(", (SELECT MAX(") + expr + ") FROM " + table + " x WHERE " + on + ") AS " + as;
}

}  // namespace clinic::accounts::cashbook
