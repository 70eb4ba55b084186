#pragma once
// The one way to reach the database: a connection over QtSql with bound values only.
// Every statement uses positional '?' placeholders; values are bound, never pasted.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <stdexcept>
#include <vector>

namespace clinic {

enum class Engine { Sqlite, Postgres };

struct ConnectionParams {
    Engine engine = Engine::Sqlite;
    QString sqliteFile;      // SQLite: the database file
    QString host;            // PostgreSQL
    int port = 5432;
    QString database;
    QString user;
    QString password;
    bool osAuthentication = false;  // peer/ident: no password sent
    int busyTimeoutMs = 5000;        // SQLite: how long a write waits for another workstation's lock
    QString schema;          // PostgreSQL search_path (tests run each in a schema of their own)
};

class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& sql = {}, bool connectionLost = false)
        : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql), m_lost(connectionLost) {}
    QString message() const { return m_message; }
    QString sql() const { return m_sql; }
    bool connectionLost() const { return m_lost; }
private:
    QString m_message, m_sql;
    bool m_lost;
};

// Raised when an edit would overwrite a row that another workstation changed since it was read.
class StaleRowError : public DbError {
public:
    using DbError::DbError;
};

// Raised when SQLite's write lock stayed with another workstation past the busy timeout:
// nothing of the statement (or its transaction) was written; the user may try again.
class BusyError : public DbError {
public:
    using DbError::DbError;
    static QString text();
};

// One row read from a query: columns by name, case-insensitive as the original server was.
class Row {
public:
    Row() = default;
    explicit Row(const QSqlRecord& r) : m_rec(r) {}
    QVariant value(const QString& column) const;
    QVariant operator[](const QString& column) const { return value(column); }
    QString text(const QString& column) const { return value(column).toString(); }
    qint64 integer(const QString& column) const { return value(column).toLongLong(); }
    bool flag(const QString& column) const { return value(column).toLongLong() != 0; }
    bool has(const QString& column) const;
    const QSqlRecord& record() const { return m_rec; }
private:
    QSqlRecord m_rec;
};
using Rows = std::vector<Row>;

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void open(const ConnectionParams& params);   // throws DbError
    void close();
    bool isOpen() const;
    Engine engine() const { return m_params.engine; }
    const ConnectionParams& params() const { return m_params; }
    QSqlDatabase handle() const;
    QString connectionName() const { return m_name; }

    // Runs a statement with bound values; returns the active query for reading.
    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // Number of rows a write statement changed.
    int execute(const QString& sql, const QVariantList& params = {});
    Rows rows(const QString& sql, const QVariantList& params = {});
    // First row, or an empty Row when there is none (check with has()).
    Row first(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {}, const QVariant& fallback = {});
    // INSERT on a table whose key is an identity column; returns the new key.
    qint64 insertReturningId(const QString& sql, const QVariantList& params, const QString& idColumn);

    bool tableExists(const QString& table);
    QStringList columns(const QString& table);   // lower-case names

    // Transactions: nested calls become savepoints. Use the Transaction guard below.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // Called with every statement's text (never its values) before it runs: the SQL trace.
    void setTraceHook(std::function<void(const QString&)> hook) { m_trace = std::move(hook); }

    static QVariant bindable(const QVariant& v);

private:
    [[noreturn]] void fail(const QSqlQuery& q, const QString& sql);
    QString m_name;
    ConnectionParams m_params;
    int m_depth = 0;
    std::function<void(const QString&)> m_trace;
};

// Commits only when told; anything else (an exception, an early return) rolls back.
class Transaction {
public:
    explicit Transaction(Database& db) : m_db(db) { m_db.begin(); }
    ~Transaction() { if (!m_done) { try { m_db.rollback(); } catch (...) {} } }
    void commit() { m_db.commit(); m_done = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
private:
    Database& m_db;
    bool m_done = false;
};

}  // namespace clinic
