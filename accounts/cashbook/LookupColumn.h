#pragma once
// A looked-up name as one more column of a list: ", (SELECT MAX(expr) FROM table x WHERE on) AS as".
// Look-up tables of other desks may be missing on a database where those desks never ran;
// the column is then empty instead of failing the list. Table and column names only: never
// a value.
#include "core/db/Database.h"
#include <QString>

namespace clinic::accounts::cashbook {

inline QString lookupColumn(Database& db, const QString& table, const QString& expr, const QString& on,
                            const QString& as) {
    if (!db.tableExists(table)) return QStringLiteral(", '' AS ") + as;
    return QStringLiteral(", (SELECT MAX(") + expr + ") FROM " + table + " x WHERE " + on + ") AS " + as;
}

}  // namespace clinic::accounts::cashbook
