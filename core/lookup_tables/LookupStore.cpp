#include "core/lookup_tables/LookupStore.h"
#include "core/db/Conditions.h"
#include "core/lookup_tables/FixedCodes.h"
#include "core/lookup_tables/LookupDuplicates.h"
#include "core/lookup_tables/LookupReferences.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Dialect.h"
#include "core/db/RowVersion.h"
#include "core/lookup/Lookups.h"
#include "core/money/Money.h"
#include "core/text/Digits.h"
#include "core/text/NumberInput.h"

#include <QRegularExpression>

namespace clinic::lookups {

namespace {

// A value typed into a grid cell, made fit for its column (empty numbers become NULL for
// keys and 0 elsewhere; money goes through the money type).
QVariant bindValue(const LookupTableDef& def, const QString& column, const QVariant& v) {
    const LookupColumn* c = def.column(column);
    if (!c) return v;
    const bool empty = !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
    switch (c->kind) {
    case ColumnKind::Integer:
        if (empty) return QVariant(0);
        return QVariant(text::readInteger(v.toString(), c->shownCaption(), 0, c->name));
    case ColumnKind::Flag:
        return QVariant(empty ? 0 : (v.toString() == "+" || v.toString().toLongLong() != 0 || v.toBool() ? 1 : 0));
    case ColumnKind::Float:
        return QVariant(empty ? 0.0 : text::readDecimal(v.toString(), c->shownCaption(), c->name).value_or(0.0));
    case ColumnKind::Money:
        return (empty ? Money() : text::readMoney(v.toString(), c->shownCaption(), Money(), c->name)).toVariant();
    case ColumnKind::Time: {
        if (empty) return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.toString());
        // Shift hours are compared as "HH:MM" text, so anything else would never match.
        static const QRegularExpression hhmm(QStringLiteral("^([01]?[0-9]|2[0-3]):([0-5][0-9])$"));
        const QRegularExpressionMatch m = hhmm.match(toLatinDigits(v.toString()).trimmed());
        if (!m.hasMatch()) throw LookupBadValue(c->name);
        return QVariant(QStringLiteral("%1:%2").arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0')).arg(m.captured(2)));
    }
    case ColumnKind::Text: {
        if (empty && v.isNull()) return QVariant(QMetaType(QMetaType::QString));
        // Phone numbers, detail codes and addresses are kept in Latin digits however typed:
        // messages, the ledger and the terminals read them so. Names are kept as written.
        static const QStringList digits = {"mobil", "code_tafzil", "code_tafzil_bimaran", "pos_ip"};
        return QVariant(digits.contains(c->name.toLower()) ? toLatinDigits(v.toString()) : v.toString());
    }
    }
    return v;
}

bool isEmptyCode(const QVariant& v) {
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty()) return true;
    bool ok = false;
    const qint64 n = toLatinDigits(v.toString()).trimmed().toLongLong(&ok);
    return ok && n == 0;   // letters are no "code left empty": bindValue refuses them by the column's name
}

QString selectSql(const LookupTableDef& def) {
    QString sql = "SELECT t.*";
    for (const LookupColumn& c : def.columns) {
        if (c.showsNameFrom.isEmpty()) continue;
        const LookupTableDef& other = lookupTable(c.showsNameFrom);
        sql += QStringLiteral(", (SELECT n.%1 FROM %2 n WHERE n.%3 = t.%4) AS %1")
                   .arg(other.nameColumn, other.table, other.codeColumn, c.name);
    }
    return sql + " FROM " + def.table + " t";
}

QString orderSql(const LookupTableDef& def) {
    return " ORDER BY " + (def.orderBy.isEmpty() ? def.keyColumn : def.orderBy);
}

}  // namespace

QString foldedColumn(const QString& column) {
    // Same folding as foldPersian: Arabic yeh and alef maksura to Persian yeh, Arabic kaf to
    // keheh, zero-width non-joiner and tatweel dropped.
    return QStringLiteral("lower(replace(replace(replace(replace(replace(%1, '\u064A', '\u06CC'), "
                          "'\u0649', '\u06CC'), '\u0643', '\u06A9'), '\u200C', ''), '\u0640', ''))")
        .arg(column);
}

Rows listRows(Database& db, const LookupTableDef& def, const QVariant& parentKey) {
    if (!def.parentColumn.isEmpty())
        return db.rows(selectSql(def) + " WHERE t." + def.parentColumn + " = ?" + orderSql(def), {parentKey});
    return db.rows(selectSql(def) + orderSql(def));
}

Row findRow(Database& db, const LookupTableDef& def, const QVariant& key) {
    return db.first(selectSql(def) + " WHERE t." + def.keyColumn + " = ?", {key});
}

int referenceCount(Database& db, const LookupTableDef& def, const QVariant& key) {
    // The code others hold; for tables keyed by a row id the code is the key itself.
    QVariant code = key;
    if (def.codeColumn != def.keyColumn) {
        const Row r = db.first("SELECT " + def.codeColumn + " FROM " + def.table + " WHERE " + def.keyColumn + " = ?",
                               {key});
        if (!r.has(def.codeColumn)) return 0;
        code = r.value(def.codeColumn);
    }
    int total = 0;
    for (const LookupReference& ref : referencesTo(def.table)) {
        if (!db.tableExists(ref.table)) continue;
        if (!db.columns(ref.table).contains(ref.column.toLower())) continue;
        total += db.scalar("SELECT count(*) FROM " + ref.table + " WHERE " + ref.column + " = ?", {code}).toInt();
    }
    return total;
}

QVariant insertRow(Database& db, const LookupTableDef& def, QVariantMap values) {
    QVariant key;
    withRetry(db, [&] {
        QStringList cols;
        QVariantList params;
        QVariant code = values.value(def.keyColumn);
        if (!def.identityKey) {
            if (isEmptyCode(code)) code = allocateCode(db, {def.table, def.keyColumn, CodeDirection::Up, 1});
            else code = bindValue(def, def.keyColumn, code);
            cols << def.keyColumn;
            params << code;
        }
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.key().compare(def.keyColumn, Qt::CaseInsensitive) == 0) continue;
            if (!def.column(it.key())) continue;   // looked-up names and unknown keys are not stored
            // A text, time or flag cell left empty takes the table's default: its columns are NOT
            // NULL, an empty time would be no time at all, and a flag whose default is on (a new
            // store, terminal or insurer is active) would otherwise be saved off. (A grid hands an
            // empty cell over as a null or empty string, which the driver would bind as NULL.)
            const ColumnKind kind = def.column(it.key())->kind;
            if ((kind == ColumnKind::Text || kind == ColumnKind::Time || kind == ColumnKind::Flag) &&
                it.value().toString().trimmed().isEmpty())
                continue;
            const QVariant v = bindValue(def, it.key(), it.value());
            if (v.isNull()) continue;
            cols << def.column(it.key())->name;
            params << v;
        }
        QVariantMap written;
        for (int i = 0; i < cols.size(); ++i) written.insert(cols[i], params[i]);
        refuseDuplicate(db, def, written);   // a raced duplicate fails the insert, is retried, and lands here
        const QString sql = "INSERT INTO " + def.table + " (" + cols.join(", ") + ") VALUES (" + placeholders(int(cols.size())) + ")";
        if (def.identityKey) key = db.insertReturningId(sql, params, def.keyColumn);
        else { db.exec(sql, params); key = code; }
    });
    return key;
}

QVariant proposeKey(Database& db, const LookupTableDef& def) {
    const LookupColumn* key = def.column(def.keyColumn);
    if (def.identityKey || !key || key->kind != ColumnKind::Integer) return {};
    return db.scalar("SELECT COALESCE(MAX(" + def.keyColumn + "), 0) + 1 FROM " + def.table).toLongLong();
}

void updateRow(Database& db, const LookupTableDef& def, const QVariant& key, const QVariantMap& changed,
               std::optional<qint64> readVersion) {
    rowversion::Edit e;
    e.row = {def.table, def.keyColumn, key, readVersion};
    bool keyChanges = false;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        const LookupColumn* c = def.column(it.key());
        if (!c) continue;
        const QVariant v = bindValue(def, c->name, it.value());
        if (c->name.compare(def.keyColumn, Qt::CaseInsensitive) == 0) {
            if (def.identityKey || v.toString() == key.toString()) continue;
            keyChanges = true;
        }
        e.changes.push_back({c->name, v});
    }
    if (e.changes.empty()) return;
    Transaction tx(db);
    dialect::lockKey(db, "lookup:" + def.table);
    // At the version read, the stored row is the row as read: what equals it is no change.
    const Row stored = db.first("SELECT * FROM " + def.table + " WHERE " + def.keyColumn + " = ?", {key});
    if (!stored.has(def.keyColumn) || (readVersion && stored.integer(rowversion::Column) != *readVersion))
        throw StaleRowError(rowversion::staleMessage());
    std::erase_if(e.changes, [&](const rowversion::Change& c) { return rowversion::sameValue(stored.value(c.column), c.value); });
    if (e.changes.empty()) return;
    QVariantMap written;
    for (const rowversion::Change& c : e.changes) written.insert(c.column, c.value);
    refuseDuplicate(db, def, written, key);
    if (keyChanges) {
        const int used = referenceCount(db, def, key);
        if (used > 0) throw LookupInUse(used);
    }
    rowversion::update(db, e);
    tx.commit();
}

DeleteOutcome deleteRow(Database& db, const LookupTableDef& def, const QVariant& key, std::optional<qint64> readVersion) {
    // The desks rely on these codes: they are in use whatever refers to them.
    if (isFixedCode(def.table, key.toLongLong())) return DeleteOutcome::InUse;
    Transaction tx(db);
    dialect::lockKey(db, "lookup:" + def.table);
    const auto owned = [&] {
        for (const OwnedRows& o : ownedRowsOf(def.table))
            if (db.tableExists(o.table) && db.columns(o.table).contains(o.column.toLower()))
                db.execute("DELETE FROM " + o.table + " WHERE " + o.column + " = ?", {key});
    };
    const auto result = rowversion::remove(db, {def.table, def.keyColumn, key, readVersion},
                                           [&] { return qint64(referenceCount(db, def, key)); }, owned);
    if (result != rowversion::DeleteResult::Deleted)
        return result == rowversion::DeleteResult::InUse ? DeleteOutcome::InUse : DeleteOutcome::Missing;
    tx.commit();
    return DeleteOutcome::Deleted;
}

bool flipFlag(Database& db, const LookupTableDef& def, const QVariant& key, const QString& column) {
    const LookupColumn* c = def.column(column);
    if (!c || c->kind != ColumnKind::Flag) throw DbError("not a flag column: " + column);
    Transaction tx(db);
    // One statement, so two workstations flipping at once flip twice instead of losing one.
    db.execute("UPDATE " + def.table + " SET " + c->name + " = CASE WHEN COALESCE(" + c->name +
                   ", 0) <> 0 THEN 0 ELSE 1 END, row_version = row_version + 1 WHERE " + def.keyColumn + " = ?", {key});
    const bool now = db.scalar("SELECT " + c->name + " FROM " + def.table + " WHERE " + def.keyColumn + " = ?",
                               {key}).toLongLong() != 0;
    tx.commit();
    return now;
}

Rows searchDoctors(Database& db, const QString& name, const QString& code) {
    const LookupTableDef& def = lookupTable("pezeshkan");
    QString sql = selectSql(def) + " WHERE 1 > 0";
    QVariantList params;
    if (!name.trimmed().isEmpty()) {
        sql += " AND " + foldedColumn("t.name_pezeshk") + " LIKE ?";
        params << "%" + foldPersian(name.trimmed()).toLower() + "%";
    }
    if (!code.trimmed().isEmpty()) {
        sql += " AND " + dialect::castText(db.engine(), "t.code_pezeshk") + " LIKE ?";
        params << "%" + toLatinDigits(code.trimmed()) + "%";
    }
    return db.rows(sql + " ORDER BY t.name_pezeshk", params);
}

Rows searchInsurers(Database& db, const QString& text) {
    const LookupTableDef& def = lookupTable("bimeha");
    QString sql = selectSql(def) + " WHERE 1 > 0";
    QVariantList params;
    if (!text.trimmed().isEmpty()) {
        sql += " AND " + foldedColumn("t.name_bimeh") + " LIKE ?";
        params << "%" + foldPersian(text.trimmed()).toLower() + "%";
    }
    return db.rows(sql + " ORDER BY t.name_bimeh", params);
}

Rows searchAssistants(Database& db, const QString& text) {
    const LookupTableDef& def = lookupTable("dastyaran");
    const QString t = text.trimmed();
    if (t.isEmpty()) return db.rows(selectSql(def) + " ORDER BY t.selected DESC");
    QString sql = selectSql(def) + " WHERE " + foldedColumn("t.name_dastyar") + " LIKE ?";
    QVariantList params{"%" + foldPersian(t).toLower() + "%"};
    const QString digits = toLatinDigits(t);
    if (Is_Integer(digits)) {
        sql += " OR t.code_dastyar = ?";
        params << digits.toLongLong();
    }
    return db.rows(sql + " ORDER BY t.name_dastyar", params);
}

qint64 activeDoctorCount(Database& db) {
    return db.scalar("SELECT count(*) FROM pezeshkan WHERE active <> 0").toLongLong();
}

}  // namespace clinic::lookups
