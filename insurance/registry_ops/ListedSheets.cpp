/*
 * Turns a search filter into SQL in two shapes: an unordered IN condition for set-based
 * statements, and an ordered SELECT for callers that walk the sheets.
 */
#include "insurance/registry_ops/ListedSheets.h"

namespace clinic::insurance::registryops {

// The caller binds filter.values() where this text stands, after values whose marks come earlier
// in the statement, as setClaimCode does.
QString listedCondition(const insurance::claims::SheetFilter& filter, const QString& codeColumn) {
    return codeColumn + QStringLiteral(" IN (SELECT n.code_noskheh FROM noskhehha n WHERE ") + filter.condition() + ')';
}

Rows listedRows(Database& db, const insurance::claims::SheetFilter& filter, const QString& columns, const QString& joins) {
    return db.rows(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM noskhehha n ") + joins +
                       QStringLiteral(" WHERE ") + filter.condition() + QStringLiteral(" ORDER BY ") + insurance::claims::orderText(filter),
                   filter.values());
}

QList<qint64> listedCodes(Database& db, const insurance::claims::SheetFilter& filter) {
    QList<qint64> out;
    for (const Row& r : listedRows(db, filter, QStringLiteral("n.code_noskheh"))) out << r.integer("code_noskheh");
    return out;
}

}  // namespace clinic::insurance::registryops
