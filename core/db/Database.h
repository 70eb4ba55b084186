#pragma once
// The one way to reach the database: a connection over QtSql with bound values only.
// Every statement uses positional '?' placeholders; values are bound, never pasted.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include "core/db/Row.h"
#include <list>
#include <unordered_map>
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
    // What the user reads: for a refusal of the driver, the Persian sentence of drivererrors.
    QString message() const { return m_message; }
    QString sql() const { return m_sql; }
    bool connectionLost() const { return m_lost; }
    // The driver's own technical text (for the log, the debug trace and tests of the error's
    // kind); the message itself when the program raised the error.
    QString detail() const { return m_detail.isEmpty() ? m_message : m_detail; }
    void setDetail(const QString& detail) { m_detail = detail; }
private:
    QString m_message, m_sql, m_detail;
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
    // Statements with values are prepared once per connection and kept (see statementCacheSize):
    // on PostgreSQL a repeated statement is then one round trip instead of prepare, execute
    // and deallocate. A statement whose rows the caller reads from the returned query gets
    // a query of its own; for a write the returned query is inactive (use execute() for the
    // number of rows changed).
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
    // A routine's own line in the same trace (a figure it read, a step it took).
    void traceText(const QString& text) const {
        if (m_trace) m_trace(text);
    }
    // Called with every statement and its values before it runs (the benchmark replays them).
    void setStatementHook(std::function<void(const QString&, const QVariantList&)> hook) { m_record = std::move(hook); }

    static QVariant bindable(const QVariant& v);
    // How queries read their rows. SQLite: forward only, nothing kept in memory twice.
    // PostgreSQL: the whole result in one answer; forward-only there fetches row by row, one
    // answer per row, and loses the rest of a result when another statement runs meanwhile.
    bool forwardOnly() const { return m_params.engine == Engine::Sqlite; }

    // Prepared statements kept per connection, least recently used dropped first.
    static constexpr int statementCacheSize = 96;
    int cachedStatements() const { return int(m_cache.size()); }

private:
    [[noreturn]] void fail(const QSqlQuery& q, const QString& sql);
    // The error a refusal of the driver raises: the user's sentence, the driver's text as detail.
    DbError driverError(const QSqlError& e, const QString& sql, bool lost) const;
    struct Cached {
        QSqlQuery query;
        bool prepared = false;
        bool inUse = false;   // a result of it is being read: a nested use gets a fresh query
        std::list<QString>::iterator age;
    };
    class Lease;
    // Runs the statement on a kept query (or a fresh one) and hands it to `read` while the
    // lease lasts; the query is finished afterwards so it holds no snapshot or cursor.
    template <typename Read> auto run(const QString& sql, const QVariantList& params, Read read);
    Cached* statement(const QString& sql);
    // prepared: the kept query's state (nullptr: a query of its own, prepared each time).
    void runOn(QSqlQuery& q, const QString& sql, const QVariantList& params, bool* prepared);
    void clearStatements();
    // What every statement does first: the trace, the recorder, and forgetting the kept
    // statements and catalogue answers when it may change the schema.
    void beforeStatement(const QString& sql, const QVariantList& params);
    // Forgets what this connection has learnt of the catalogue (a schema change, a rollback
    // that may undo one, a new or closed connection).
    void forgetCatalogue();
    std::unordered_map<QString, Cached> m_cache;
    // The catalogue as this connection has asked it, by lower-case table name: asked once
    // and kept until forgotten.
    std::unordered_map<QString, bool> m_keptTables;
    std::unordered_map<QString, QStringList> m_keptColumns;
    std::list<QString> m_ages;   // most recently used first
    QString m_name;
    ConnectionParams m_params;
    int m_depth = 0;
    std::function<void(const QString&)> m_trace;
    std::function<void(const QString&, const QVariantList&)> m_record;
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
