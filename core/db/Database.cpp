#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/text/TextChecks.h"
#include "core/money/Money.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QThread>

namespace clinic {

namespace {
QAtomicInt g_counter;

bool looksLikeLostConnection(const QSqlError& e, Engine engine) {
    const QString t = e.text().toLower();
    // Qt's SQLite driver files every failed step ("Unable to fetch row"), a NOT NULL or
    // unique violation included, as a ConnectionError; a local file has no server to lose,
    // so for SQLite only a closed handle counts (checked by the caller).
    const bool connectionType = e.type() == QSqlError::ConnectionError && engine != Engine::Sqlite;
    return connectionType || t.contains("server closed the connection") ||
           t.contains("no connection to the server") || t.contains("connection not open");
}

bool isBusy(const QSqlError& e) {
    const QString t = e.text().toLower();
    return t.contains("database is locked") || t.contains("database is busy");
}
}  // namespace

QVariant Row::value(const QString& column) const {
    int i = m_rec.indexOf(column);
    if (i < 0) {
        for (int k = 0; k < m_rec.count(); ++k)
            if (m_rec.fieldName(k).compare(column, Qt::CaseInsensitive) == 0) { i = k; break; }
    }
    return i < 0 ? QVariant() : m_rec.value(i);
}

bool Row::has(const QString& column) const {
    for (int k = 0; k < m_rec.count(); ++k)
        if (m_rec.fieldName(k).compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

Database::Database() : m_name(QStringLiteral("clinic_%1").arg(g_counter.fetchAndAddOrdered(1))) {}

Database::~Database() { close(); }

void Database::open(const ConnectionParams& p) {
    close();
    m_params = p;
    QSqlDatabase db;
    if (p.engine == Engine::Sqlite) {
        db = QSqlDatabase::addDatabase("QSQLITE", m_name);
        db.setDatabaseName(p.sqliteFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(p.busyTimeoutMs));
    } else {
        db = QSqlDatabase::addDatabase("QPSQL", m_name);
        db.setHostName(p.host);
        if (p.port > 0) db.setPort(p.port);
        db.setDatabaseName(p.database);
        if (!p.osAuthentication) {
            db.setUserName(p.user);
            db.setPassword(p.password);
        }
        db.setConnectOptions("connect_timeout=10");
    }
    if (!db.open()) {
        const QString msg = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw DbError(msg, {}, true);
    }
    if (p.engine == Engine::Sqlite) {
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA foreign_keys=ON");
        exec("PRAGMA synchronous=NORMAL");
    } else {
        exec("SET client_encoding TO 'UTF8'");
        if (!p.schema.isEmpty()) {
            exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS \"%1\"").arg(p.schema));
            exec(QStringLiteral("SET search_path TO \"%1\"").arg(p.schema));
        }
    }
}

void Database::close() {
    if (!QSqlDatabase::contains(m_name)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_depth = 0;
}

bool Database::isOpen() const {
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(m_name, false); }

QVariant Database::bindable(const QVariant& v) {
    // Stamps go in as one text form on both engines so they compare and sort alike.
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.isNull() ? QVariant(QMetaType(QMetaType::QString))
                          : QVariant(v.toDateTime().toString("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.toDate().toString("yyyy-MM-dd"));
    case QMetaType::Bool:
        return QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QString:
        // Every text written passes here: a NUL is refused with a message the user can act
        // on, where PostgreSQL would answer with a raw driver error and SQLite cut the text.
        if (text::hasNul(v.toString())) throw InputError(text::nulRefusedText());
        break;
    default:
        break;
    }
    if (v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>())
        return QVariant(v.value<Money>().toSqlText());
    return v;
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& params) {
    if (!isOpen()) throw DbError(QStringLiteral("Database is not connected"), sql, true);
    if (m_trace) m_trace(sql);
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    QElapsedTimer waited;
    waited.start();
    for (int attempt = 0;; ++attempt) {
        bool ok;
        if (params.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql);
            if (ok) {
                for (const QVariant& v : params) q.addBindValue(bindable(v));
                ok = q.exec();
            }
        }
        if (ok) return q;
        // A busy SQLite file outside a transaction is worth another try; inside one the
        // whole transaction must restart, which the caller decides.
        // Never past the busy timeout: the user waits that long at most, then is told.
        if (m_params.engine == Engine::Sqlite && m_depth == 0 && attempt < 50 && isBusy(q.lastError()) &&
            waited.elapsed() < m_params.busyTimeoutMs) {
            QThread::msleep(20);
            continue;
        }
        fail(q, sql);
    }
}

QString BusyError::text() {
    return QStringLiteral(" ایستگاه دیگری در حال ثبت اطلاعات است و چیزی ذخیره نشد؛ لطفا چند لحظه بعد دوباره تلاش کنید ");
}

void Database::fail(const QSqlQuery& q, const QString& sql) {
    const QSqlError e = q.lastError();
    if (m_params.engine == Engine::Sqlite && isBusy(e)) throw BusyError(BusyError::text(), sql);
    throw DbError(e.text(), sql, looksLikeLostConnection(e, m_params.engine) || !isOpen());
}

int Database::execute(const QString& sql, const QVariantList& params) {
    QSqlQuery q = exec(sql, params);
    return q.numRowsAffected();
}

Rows Database::rows(const QString& sql, const QVariantList& params) {
    QSqlQuery q = exec(sql, params);
    Rows out;
    while (q.next()) out.emplace_back(q.record());
    return out;
}

Row Database::first(const QString& sql, const QVariantList& params) {
    QSqlQuery q = exec(sql, params);
    if (q.next()) return Row(q.record());
    return Row();
}

QVariant Database::scalar(const QString& sql, const QVariantList& params, const QVariant& fallback) {
    QSqlQuery q = exec(sql, params);
    if (q.next()) {
        QVariant v = q.value(0);
        return v.isNull() ? fallback : v;
    }
    return fallback;
}

qint64 Database::insertReturningId(const QString& sql, const QVariantList& params, const QString& idColumn) {
    if (m_params.engine == Engine::Postgres) {
        QSqlQuery q = exec(sql + " RETURNING " + idColumn, params);
        if (q.next()) return q.value(0).toLongLong();
        throw DbError("insert returned no key", sql);
    }
    QSqlQuery q = exec(sql, params);
    return q.lastInsertId().toLongLong();
}

bool Database::tableExists(const QString& table) {
    if (m_params.engine == Engine::Sqlite)
        return scalar("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') AND lower(name)=lower(?)",
                      {table}).toInt() > 0;
    return scalar("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                  "AND lower(table_name)=lower(?)", {table}).toInt() > 0;
}

QStringList Database::columns(const QString& table) {
    QStringList out;
    if (m_params.engine == Engine::Sqlite) {
        // PRAGMA takes no bound values: the name is checked against the catalogue first.
        const QString real = scalar("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND lower(name)=lower(?)",
                                    {table}).toString();
        if (real.isEmpty()) return out;
        QString quoted = real;
        quoted.replace('"', "\"\"");
        for (const Row& r : rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted)))
            out << r.text("name").toLower();
    } else {
        for (const Row& r : rows("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                                 "AND lower(table_name)=lower(?) ORDER BY ordinal_position", {table}))
            out << r.text("column_name").toLower();
    }
    return out;
}

void Database::begin() {
    if (m_depth == 0) {
        exec(m_params.engine == Engine::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
    } else {
        exec(QStringLiteral("SAVEPOINT sp_%1").arg(m_depth));
    }
    ++m_depth;
}

void Database::commit() {
    if (m_depth <= 0) throw DbError("commit without a transaction");
    --m_depth;
    if (m_depth == 0) exec("COMMIT");
    else exec(QStringLiteral("RELEASE SAVEPOINT sp_%1").arg(m_depth));
}

void Database::rollback() {
    if (m_depth <= 0) return;
    --m_depth;
    if (m_depth == 0) exec("ROLLBACK");
    else exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp_%1").arg(m_depth));
}

}  // namespace clinic
