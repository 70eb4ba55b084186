#include "core/settings/SettingsReaders.h"
#include "core/money/Money.h"
#include "core/db/Database.h"
#include "core/log/Notice.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace clinic {

namespace {

QString flagText(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

// A value read from a column whose name says it holds a secret never reaches the trace.
bool isSecretName(const QString& field) {
    static const QRegularExpression re("password|passwd|pwd|secret|token|libkey",
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(field).hasMatch();
}

// Catalogue of the columns of each table per connection. Columns are only ever added, so
// a cached "present" stays true; a miss re-reads the catalogue once.
QMutex& cacheMutex() { static QMutex m; return m; }
QHash<QString, QSet<QString>>& cache() { static QHash<QString, QSet<QString>> c; return c; }

QString cacheKey(const Database& db, const QString& table) {
    const ConnectionParams& p = db.params();
    return db.connectionName() + '|' + p.sqliteFile + '|' + p.host + '|' + p.database + '|' + p.schema + '|' +
           table.toLower();
}

void checkIdentifier(const QString& name, const char* what) {
    static const QRegularExpression re("^[A-Za-z_][A-Za-z0-9_]{0,62}$");
    if (!re.match(name).hasMatch())
        throw DbError(QStringLiteral("invalid %1 name: %2").arg(QLatin1String(what), name.left(80)));
}

bool knownColumn(Database& db, const QString& table, const QString& field) {
    const QString key = cacheKey(db, table);
    {
        QMutexLocker lock(&cacheMutex());
        auto it = cache().constFind(key);
        if (it != cache().constEnd() && it->contains(field.toLower())) return true;
    }
    const QStringList cols = db.columns(table);
    const QSet<QString> set(cols.begin(), cols.end());
    QMutexLocker lock(&cacheMutex());
    cache().insert(key, set);
    return set.contains(field.toLower());
}

// The only row of the table, or nothing when there is none or more than one.
std::optional<Row> onlyRow(Database& db, const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q = db.exec(sql, params);
    if (!q.next()) return std::nullopt;
    Row r(q.record());
    if (q.next()) return std::nullopt;
    return r;
}

}  // namespace

namespace settings {

const QStringList& tables() {
    static const QStringList t = {"setting", "settinga", "settingb", "settingc", "settingd", "setting_a_sms"};
    return t;
}

void checkTable(Database& db, const QString& table) {
    checkIdentifier(table, "table");
    if (!db.tableExists(table)) throw DbError(QStringLiteral("no table %1").arg(table));
}

void checkColumn(Database& db, const QString& table, const QString& field) {
    checkIdentifier(table, "table");
    checkIdentifier(field, "column");
    if (knownColumn(db, table, field)) return;
    if (!db.tableExists(table)) throw DbError(QStringLiteral("no table %1").arg(table));
    throw DbError(QStringLiteral("no column %1 in table %2").arg(field, table));
}

}  // namespace settings

bool IS_Setting(Database& db, const AppState& state, const QString& table, const QString& field) {
    settings::checkColumn(db, table, field);
    const QString sql = " select " + field + " from " + table;
    Add_Debug_Log(state, sql);
    bool result = false;
    if (auto r = onlyRow(db, sql))
        result = r->flag(field);
    else
        notice::show("function IS_Setting  No Table Or No Record  For  " + table + "  Field : " + field +
                     " or more than one record ");
    Add_Debug_Log(state, " IS_Setting Table : " + table + "  Field :" + field + " is=" + flagText(result));
    return result;
}

QString Return_Field(Database& db, const AppState& state, const QString& table, const QString& field) {
    settings::checkColumn(db, table, field);
    QString result;
    const QString sql = " select " + field + " from " + table;
    Add_Debug_Log(state, sql);
    if (auto r = onlyRow(db, sql)) {
        const QVariant v = r->value(field);
        result = v.isNull() ? QString() : v.toString();
    } else {
        notice::show("function Return_Field  No Table Or No Record  For  " + table + "  Field : " + field);
        Add_Debug_Log(state, " No Return_Field Table : " + table + "  Field : " + field + " is =[" + result + "]");
    }
    const QString traced = isSecretName(field) && !result.isEmpty() ? QStringLiteral("***") : result;
    Add_Debug_Log(state, " Return_Field Table : " + table + "  Field : " + field + " is =[" + traced + "]");
    return result;
}

qint64 Record_Count_Table(Database& db, const AppState& state, const QString& table, const QString& where_clause,
                          const QVariantList& params) {
    settings::checkTable(db, table);
    Add_Debug_Log(state, "Record_Count_Table");
    const QString sql = " select count(*) as tedad_record from " + table + " where 1 > 0  " + "\n" + where_clause;
    Add_Debug_Log(state, sql);
    const qint64 n = db.scalar(sql, params, 0).toLongLong();
    Add_Debug_Log(state, " tedad_record=" + QString::number(n));
    return n;
}

bool user_permission(Database& db, const AppState& state, qint64 code_user, const QString& field) {
    settings::checkColumn(db, "users", field);
    const QString sql = " select " + field + " from users where code_user=?";
    Add_Debug_Log(state, "user_permission " + QString::number(code_user));
    Add_Debug_Log(state, sql);
    bool result = false;
    if (auto r = onlyRow(db, sql, {code_user}))
        result = r->flag(field);
    else
        notice::show("function user_permission No Record  For code_user " + QString::number(code_user) +
                     " or more than one record ");
    Add_Debug_Log(state, " user_permission : table users  Field :" + field + " is=" + flagText(result));
    return result;
}

bool IS_Setting(const AppState& state, const QString& table, const QString& field) {
    if (!state.db) throw DbError("no database connection");
    return IS_Setting(*state.db, state, table, field);
}

QString Return_Field(const AppState& state, const QString& table, const QString& field) {
    if (!state.db) throw DbError("no database connection");
    return Return_Field(*state.db, state, table, field);
}

bool user_permission(const AppState& state, qint64 code_user, const QString& field) {
    if (!state.db) throw DbError("no database connection");
    return user_permission(*state.db, state, code_user, field);
}

bool settingFlag(Database& db, const QString& table, const QString& field, bool fallback) {
    settings::checkColumn(db, table, field);
    if (auto r = onlyRow(db, "SELECT " + field + " FROM " + table)) return r->flag(field);
    return fallback;
}

QString settingText(Database& db, const QString& table, const QString& field, const QString& fallback) {
    settings::checkColumn(db, table, field);
    if (auto r = onlyRow(db, "SELECT " + field + " FROM " + table)) {
        const QVariant v = r->value(field);
        if (v.isNull()) return QString();
        // A server's NUMERIC comes back as a double, whose own text turns 100000 into
        // "1e+05": amounts and rates are written out in plain decimals instead.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return Money::fromVariant(v).toPlainText();
        return v.toString();
    }
    return fallback;
}

void setSetting(Database& db, const QString& table, const QString& field, const QVariant& value) {
    settings::checkColumn(db, table, field);
    db.execute("UPDATE " + table + " SET " + field + " = ?", {value});
}

}  // namespace clinic
