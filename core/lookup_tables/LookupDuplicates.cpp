/*
 * Looks for another row that already holds the code, or the combination of columns, about to be
 * written, and throws LookupDuplicate with a readable message if one exists. The key is checked
 * first, then the uniqueTogether columns as one combination. Both checks go through the same
 * count, which leaves out the row being edited.
 */
#include "core/lookup_tables/LookupDuplicates.h"

#include <optional>

namespace clinic::lookups {

namespace {
// Case-insensitive look-up: grids and callers spell column names their own way.
std::optional<QVariant> valueOf(const QVariantMap& values, const QString& column) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0) return it.value();
    return std::nullopt;
}

// A title that merely repeats the table name tells the user nothing, so the tab caption replaces
// it when there is one.
QString tableName(const LookupTableDef& def) { return def.title == def.table && !def.tab.isEmpty() ? def.tab : def.title; }

// Rows other than `exceptKey` matching every condition.
qint64 others(Database& db, const LookupTableDef& def, QStringList where, QVariantList params, const QVariant& exceptKey) {
    // Without this condition an edited row would count as its own duplicate.
    if (exceptKey.isValid() && !exceptKey.isNull()) {
        where << def.keyColumn + " <> ?";
        params << exceptKey;
    }
    return db.scalar("SELECT count(*) FROM " + def.table + " WHERE " + where.join(" AND "), params).toLongLong();
}
}  // namespace

QString duplicateCodeMessage(const LookupTableDef& def, const QVariant& code) {
    return QStringLiteral(" كد %1 در %2 وجود دارد؛ كد ديگري وارد نمائيد ").arg(code.toString(), tableName(def));
}

QString duplicateRowMessage(const LookupTableDef& def) {
    return QStringLiteral(" اين رديف در %1 وجود دارد ").arg(tableName(def));
}

void refuseDuplicate(Database& db, const LookupTableDef& def, const QVariantMap& values, const QVariant& exceptKey) {
    if (!def.identityKey) {
        // An edit that leaves the key alone does not list it, so there is nothing to check.
        // Changing code 5 to 7 counts rows with key 7 and key <> 5.
        if (const auto code = valueOf(values, def.keyColumn); code && !code->isNull() &&
            others(db, def, {def.keyColumn + " = ?"}, {*code}, exceptKey) > 0)
            throw LookupDuplicate(duplicateCodeMessage(def, *code), def.keyColumn);
    }
    if (def.uniqueTogether.isEmpty()) return;
    QStringList where;
    QVariantList params;
    bool touched = false;
    for (const QString& c : def.uniqueTogether) {
        std::optional<QVariant> v = valueOf(values, c);
        touched = touched || v.has_value();
        if (!v && exceptKey.isValid()) {
            // An edit of one of them: the others are the row's own.
            const Row r = db.first("SELECT " + c + " FROM " + def.table + " WHERE " + def.keyColumn + " = ?", {exceptKey});
            if (r.has(c)) v = r.value(c);
        }
        // SQL equality never matches NULL, so a combination with a missing or null part cannot
        // collide.
        if (!v || v->isNull()) return;
        where << c + " = ?";
        params << *v;
    }
    // An edit that names none of these columns leaves the combination as it was.
    if (touched && others(db, def, where, params, exceptKey) > 0) throw LookupDuplicate(duplicateRowMessage(def));
}

}  // namespace clinic::lookups
