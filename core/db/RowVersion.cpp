/*
 * Guards edits and deletes of rows with a counter column that every UPDATE built here raises by
 * one. Values read and values to save are first reduced to one text form, so only columns that
 * differ reach the UPDATE, whose WHERE clause carries the version read. The count of affected rows
 * then tells the outcome: anything but one means the row moved on or went. Update and remove join
 * the caller's transaction or open their own, while the locking calls demand one already running.
 */
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/money/Money.h"

#include <QDateTime>
#include <QRegularExpression>

namespace clinic::rowversion {

// The name stands first because ensureColumns takes it from the first word. The default lets a NOT
// NULL column be added to a table that already has rows.
QString columnDdl() { return QStringLiteral("row_version INTEGER DEFAULT 0 NOT NULL"); }

// creates tables: (as the caller names)
void addColumn(Database& db, const QStringList& tables) {
    for (const QString& t : tables)
        if (db.tableExists(t)) schema::ensureColumns(db, t, {columnDdl()});
}

QString staleMessage() {
    return QStringLiteral(" این ردیف پس از خواندن در ایستگاه دیگری تغییر کرده یا حذف شده است. \n\r"
                          " اطلاعات دوباره خوانده شد؛ لطفا تغییرات را دوباره وارد نمایید ");
}

QString comparable(const QVariant& v) {
    // The null string returned here equals an empty one in Qt, so NULL matches "" but not 0, which
    // becomes "0".
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Goes through the text path to lose its padding: 12.5 becomes "12.500000", then "12.5".
    // Differences past the sixth decimal are not seen.
    case QMetaType::Double: case QMetaType::Float: return comparable(QString::number(v.toDouble(), 'f', 6));
    default: break;
    }
    QString s = v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toSqlText() : v.toString();
    // Engines hand stamps back as "2024-01-02T10:11:12" or "2024-01-02 10:11:12.000".
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d[T ]\\d\\d:\\d\\d:\\d\\d"));
    if (stamp.match(s).hasMatch()) return s.replace(QLatin1Char('T'), QLatin1Char(' ')).left(19);
    // Numbers read back as 1, 1.0 or 1.0000 depending on the engine and the column's type.
    // Leading zeros stay: "0012" in a text column is not the number 12.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?\\d+\\.\\d*$"));
    // "1.50" becomes "1.5" and "1.0000" becomes "1." and then "1". "100" has no point, does not
    // match and keeps its zeros.
    if (decimal.match(s).hasMatch()) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s.startsWith(QLatin1Char('+'))) s.remove(0, 1);
    // A small negative such as -0.0000001 is formatted as "-0.000000" and trimmed to "-0", which
    // must equal zero.
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

bool sameValue(const QVariant& a, const QVariant& b) { return comparable(a) == comparable(b); }

Changes changed(const QStringList& columns, const std::function<QVariant(const QString&)>& read,
                const std::function<QVariant(const QString&)>& toSave) {
    Changes out;
    for (const QString& c : columns) {
        // The change keeps the value as toSave gave it; the text form serves only the comparison.
        const QVariant v = toSave(c);
        if (!sameValue(read(c), v)) out.push_back({c, v});
    }
    return out;
}

namespace {
// " WHERE key=? AND row_version=?" and its values.
QString whereOf(const RowRef& r, QVariantList& params) {
    // Values are appended in the order of their placeholders, so params must already hold those of
    // any placeholder earlier in the statement. With neither key column nor version the result is
    // empty and the statement covers the whole table.
    QStringList conds;
    if (!r.keyColumn.isEmpty()) {
        conds << r.keyColumn + QStringLiteral("=?");
        params << r.key;
    }
    if (r.version) {
        conds << Column + QStringLiteral("=?");
        params << *r.version;
    }
    return conds.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
}
}  // namespace

std::optional<qint64> update(Database& db, const Edit& e) {
    if (e.changes.empty()) return std::nullopt;
    QStringList sets;
    QVariantList params;
    for (const Changes* part : {&e.changes, &e.stamps})
        for (const Change& c : *part) {
            sets << c.column + QStringLiteral("=?");
            params << c.value;
        }
    // Raised by the database itself, so it also works when the caller gave no version.
    sets << Column + QStringLiteral("=") + Column + QStringLiteral("+1");
    // Comes after the SET values because placeholders are bound by position.
    const QString where = whereOf(e.row, params);
    // The caller's transaction when there is one (a refusal abandons all of it anyway);
    // no savepoint round trips.
    std::optional<Transaction> tx;
    if (db.transactionDepth() == 0) tx.emplace(db);
    if (db.execute(QStringLiteral("UPDATE ") + e.row.table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                       where,
                   params) != 1)
        throw StaleRowError(staleMessage());
    // Reached only once the guarded write hit its row; if the hook throws, the commit below is not
    // reached.
    if (e.audit) e.audit();
    if (e.row.version) {
        if (tx) tx->commit();
        // The guard proved the row held this version, so no read is needed: an edit of version 7
        // leaves 8.
        return *e.row.version + 1;
    }
    // Without a version given the one written is read back, inside the transaction.
    QVariantList keyParams;
    RowRef unversioned = e.row;
    unversioned.version.reset();
    const QString keyWhere = whereOf(unversioned, keyParams);
    const qint64 now = db.scalar(QStringLiteral("SELECT ") + Column + QStringLiteral(" FROM ") + e.row.table + keyWhere,
                                 keyParams).toLongLong();
    if (tx) tx->commit();
    return now;
}

// Any version in the row reference is ignored, so a row that has moved on is still locked and the
// caller compares the result.
std::optional<qint64> lock(Database& db, const RowRef& row, LockMode mode) {
    if (db.transactionDepth() == 0) throw DbError(QStringLiteral("rowversion::lock needs a transaction"));
    QVariantList params;
    RowRef unversioned = row;
    unversioned.version.reset();
    const QString sql = QStringLiteral("SELECT ") + Column + QStringLiteral(" FROM ") + row.table +
                        whereOf(unversioned, params) +
                        (db.engine() != Engine::Postgres ? QString()
                         : mode == LockMode::Write  ? QStringLiteral(" FOR UPDATE")
                                                    : QStringLiteral(" FOR KEY SHARE"));
    const Row r = db.first(sql, params);
    if (!r.has(Column)) return std::nullopt;
    return r.integer(Column);
}

// Reports a moved row by its result instead of throwing. If two desks both read version 4, the
// first makes it 5 and the second matches no row.
bool claim(Database& db, const RowRef& row) {
    QVariantList params;
    const QString where = whereOf(row, params);
    return db.execute(QStringLiteral("UPDATE ") + row.table + QStringLiteral(" SET ") + Column + QStringLiteral("=") +
                          Column + QStringLiteral("+1") + where,
                      params) == 1;
}

// Unlike lock(), this does not read the version column, so the table need not have one. The key
// must be unique, since two matches also give false.
bool lockReferenced(Database& db, const QString& table, const QString& keyColumn, const QVariant& key) {
    if (db.transactionDepth() == 0) throw DbError(QStringLiteral("rowversion::lockReferenced needs a transaction"));
    const QString sql = QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + keyColumn +
                        QStringLiteral("=?") + (db.engine() == Engine::Postgres ? QStringLiteral(" FOR KEY SHARE") : QString());
    return db.rows(sql, {key}).size() == 1;
}

DeleteResult remove(Database& db, const RowRef& row, const std::function<qint64()>& references,
                    const std::function<void()>& beforeDelete) {
    std::optional<Transaction> tx;
    if (db.transactionDepth() == 0) tx.emplace(db);
    // Locking comes before the version check and the reference count, so both still hold when the
    // DELETE runs.
    const std::optional<qint64> now = lock(db, row);
    if (!now) return DeleteResult::Missing;
    if (row.version && *row.version != *now) throw StaleRowError(staleMessage());
    if (references && references() > 0) return DeleteResult::InUse;
    // Runs after the last check that can refuse, so no audit row is written for a row in use. It
    // must not move this row's version, or the DELETE below matches nothing and throws.
    if (beforeDelete) beforeDelete();
    QVariantList params;
    if (db.execute(QStringLiteral("DELETE FROM ") + row.table + whereOf(row, params), params) != 1)
        throw StaleRowError(staleMessage());
    if (tx) tx->commit();
    return DeleteResult::Deleted;
}

}  // namespace clinic::rowversion
