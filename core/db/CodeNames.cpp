/*
 * Reads code-and-name pairs, or one name, from a table chosen at run time. Table and column names
 * cannot be bound as values, so both readers check them against a strict pattern before joining
 * them into the SQL, while codes and filter values travel as bound parameters.
 */
#include "core/db/CodeNames.h"
#include "core/db/Database.h"

#include <QRegularExpression>

namespace clinic {

bool isIdentifier(const QString& name) {
    // At most one dot is accepted: "d.name" passes, "a.b.c" does not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(name).hasMatch();
}

static void requireIdentifiers(const QStringList& names) {
    for (const QString& n : names)
        if (!isIdentifier(n)) throw DbError("not a column or table name: " + n);
}

// Accepts a comma-separated list such as "grp, name DESC"; the direction must be all upper or all
// lower case, so "name Desc" is refused.
static bool orderIsIdentifiers(const QString& orderBy) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_.]*(\\s+(ASC|DESC|asc|desc))?"
                       "(\\s*,\\s*[A-Za-z_][A-Za-z0-9_.]*(\\s+(ASC|DESC|asc|desc))?)*\\s*$"));
    return re.match(orderBy).hasMatch();
}

CodeNames codeNames(Database& db, const QString& table, const QString& codeColumn,
                    const QString& nameColumn, const Conditions& where, const QString& orderBy) {
    requireIdentifiers({table, codeColumn, nameColumn});
    if (!orderBy.isEmpty() && !orderIsIdentifiers(orderBy))
        throw DbError("not an ordering of columns: " + orderBy);
    // The fixed aliases let the loop below read any table's columns as code and name.
    const QString sql = "SELECT " + codeColumn + " AS code, " + nameColumn + " AS name FROM " + table +
                        where.where() + " ORDER BY " + (orderBy.isEmpty() ? codeColumn : orderBy);
    CodeNames out;
    for (const Row& r : db.rows(sql, where.values())) out.append({r.integer("code"), r.text("name")});
    return out;
}

QString codeName(Database& db, const QString& table, const QString& codeColumn,
                 const QString& nameColumn, qint64 code) {
    requireIdentifiers({table, codeColumn, nameColumn});
    return db.scalar("SELECT " + nameColumn + " FROM " + table + " WHERE " + codeColumn + " = ?", {code})
        .toString();
}

}  // namespace clinic
