#include "core/db/Database.h"
#include "core/db/DriverErrors.h"
#include "core/errors/ErrorHandler.h"
#include "core/db/QuotedName.h"
#include "core/db/StatementFailures.h"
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
#include <optional>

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

// What a statement on a closed connection tells the user (the connection window's words).
QString notConnectedText() { return QStringLiteral(" بانك اطلاعات متصل نمي باشد "); }

bool isBusy(const QSqlError& e) {
    const QString t = e.text().toLower();
    return t.contains("database is locked") || t.contains("database is busy");
}
}  // namespace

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
        const QSqlError e = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw driverError(e, {}, true);
    }
    if (p.engine == Engine::Sqlite) {
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA foreign_keys=ON");
        exec("PRAGMA synchronous=NORMAL");
    } else {
        exec("SET client_encoding TO 'UTF8'");
        // The server's notices ("relation ... already exists, skipping" at every start) are
        // not the user's business and would otherwise land on the terminal.
        exec("SET client_min_messages TO warning");
        // Kept statements are planned for their values on every run, as a statement sent
        // afresh is: a plan made once for any value reads a whole index for a search text
        // that a trigram index answers at once.
        if (scalar("SELECT current_setting('server_version_num')").toInt() >= 120000)
            exec("SET plan_cache_mode = force_custom_plan");
        if (!p.schema.isEmpty()) {
            exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS \"%1\"").arg(p.schema));
            exec(QStringLiteral("SET search_path TO \"%1\"").arg(p.schema));
        }
        // The connection is named after its schema, so that a restore counts and ends only
        // the workstations of the schema it replaces.
        scalar("SELECT set_config('application_name', ?, false)", {QStringLiteral("clinic:") + p.schema});
    }
}

void Database::close() {
    // Kept statements go before their connection.
    m_cache.clear();
    m_ages.clear();
    forgetCatalogue();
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
        // Every text written passes here: a NUL or a lone surrogate is refused with a message
        // the user can act on, where the engines would each store or refuse it their own way.
        if (const QString why = text::unfitTextReason(v.toString()); !why.isEmpty()) throw InputError(why);
        break;
    default:
        break;
    }
    if (v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>())
        return QVariant(v.value<Money>().toSqlText());
    return v;
}

namespace {
// Statements whose rows the caller reads from the query exec() returns: they get a query of
// their own, which lives as long as the caller keeps it.
bool callerReads(const QString& sql) {
    const QString head = sql.trimmed().left(8).toUpper();
    return head.startsWith("SELECT") || head.startsWith("WITH") || head.startsWith("PRAGMA") ||
           head.startsWith("VALUES") || sql.contains("RETURNING", Qt::CaseInsensitive);
}

bool changesSchema(const QString& sql) {
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith("CREATE") || head.startsWith("ALTER") || head.startsWith("DROP") || head.startsWith("SET");
}
}  // namespace

// Holds a kept statement for the time its result is read.
class Database::Lease {
public:
    Lease(Database& db, const QString& sql, bool keep) {
        m_cached = keep ? db.statement(sql) : nullptr;
        if (m_cached) m_cached->inUse = true;
        else m_own = QSqlQuery(db.handle());
        query().setForwardOnly(db.forwardOnly());
    }
    ~Lease() {
        if (!m_cached) return;
        m_cached->query.finish();
        m_cached->inUse = false;
    }
    QSqlQuery& query() { return m_cached ? m_cached->query : m_own; }
    Cached* cached() { return m_cached; }
private:
    Cached* m_cached = nullptr;
    QSqlQuery m_own;
};

Database::Cached* Database::statement(const QString& sql) {
    auto it = m_cache.find(sql);
    if (it != m_cache.end()) {
        if (it->second.inUse) return nullptr;
        m_ages.splice(m_ages.begin(), m_ages, it->second.age);
        return &it->second;
    }
    while (int(m_cache.size()) >= statementCacheSize) {
        // The oldest statement not being read goes.
        auto old = std::prev(m_ages.end());
        while (m_cache.at(*old).inUse && old != m_ages.begin()) --old;
        if (m_cache.at(*old).inUse) return nullptr;
        m_cache.erase(*old);
        m_ages.erase(old);
    }
    m_ages.push_front(sql);
    Cached& c = m_cache[sql];
    c.query = QSqlQuery(handle());
    c.query.setForwardOnly(forwardOnly());
    c.age = m_ages.begin();
    return &c;
}

void Database::clearStatements() {
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (it->second.inUse) { ++it; continue; }
        m_ages.erase(it->second.age);
        it = m_cache.erase(it);
    }
}

void Database::runOn(QSqlQuery& q, const QString& sql, const QVariantList& params, bool* prepared) {
    // A kept query is prepared on its first use and only executed afterwards.
    bool ready = prepared && *prepared;
    QElapsedTimer waited;
    waited.start();
    for (int attempt = 0;; ++attempt) {
        bool ok;
        if (params.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = ready || q.prepare(sql);
            if (ok) {
                ready = true;
                if (prepared) *prepared = true;
                for (int i = 0; i < params.size(); ++i) q.bindValue(i, bindable(params[i]));
                ok = q.exec();
            }
        }
        if (ok) return;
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

void Database::beforeStatement(const QString& sql, const QVariantList& params) {
    if (!isOpen()) throw DbError(notConnectedText(), sql, true);
    if (m_trace) m_trace(sql);
    if (m_record) m_record(sql, params);
    if (changesSchema(sql)) {
        clearStatements();
        forgetCatalogue();
    }
}

void Database::forgetCatalogue() {
    m_keptTables.clear();
    m_keptColumns.clear();
}

template <typename Read>
auto Database::run(const QString& sql, const QVariantList& params, Read read) {
    beforeStatement(sql, params);
    Lease lease(*this, sql, !params.isEmpty());
    try {
        runOn(lease.query(), sql, params, lease.cached() ? &lease.cached()->prepared : nullptr);
    } catch (...) {
        // A statement that failed is prepared afresh next time (a changed table can make a
        // kept plan unusable on PostgreSQL).
        if (lease.cached()) {
            lease.cached()->query = QSqlQuery(handle());
            lease.cached()->query.setForwardOnly(forwardOnly());
            lease.cached()->prepared = false;
        }
        throw;
    }
    return read(lease.query());
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& params) {
    if (params.isEmpty() || callerReads(sql)) {
        beforeStatement(sql, params);
        QSqlQuery q(handle());
        q.setForwardOnly(forwardOnly());
        runOn(q, sql, params, nullptr);
        return q;
    }
    // A write on a kept statement: the caller gets an inactive query (execute() gives the
    // number of rows changed).
    run(sql, params, [](QSqlQuery&) { return 0; });
    return QSqlQuery(handle());
}

namespace statementfailures {
namespace {
Observer& observer() {
    static Observer o;
    return o;
}
}  // namespace
void setObserver(Observer o) { observer() = std::move(o); }
}  // namespace statementfailures

void Database::fail(const QSqlQuery& q, const QString& sql) {
    const QSqlError e = q.lastError();
    if (const statementfailures::Observer& o = statementfailures::observer()) o(e.text(), sql);
    if (m_params.engine == Engine::Sqlite && isBusy(e)) throw BusyError(BusyError::text(), sql);
    throw driverError(e, sql, looksLikeLostConnection(e, m_params.engine) || !isOpen());
}

DbError Database::driverError(const QSqlError& e, const QString& sql, bool lost) const {
    const QString known = drivererrors::knownText(e, m_params.engine, m_params.sqliteFile);
    if (known.isEmpty()) {
        // Nobody may catch and log this one: its technical text is kept here, once.
        ErrorHandler::logToFile(e.text() + (sql.isEmpty() ? QString() : "\n  SQL: " + sql));
    }
    DbError out(known.isEmpty() ? drivererrors::generalText() : known, sql, lost);
    out.setDetail(e.text());
    return out;
}

int Database::execute(const QString& sql, const QVariantList& params) {
    return run(sql, params, [](QSqlQuery& q) { return q.numRowsAffected(); });
}

namespace {
// The rows of a result: the column names once, then each row's values.
Rows readRows(QSqlQuery& q, int limit) {
    Rows out;
    std::shared_ptr<const ResultColumns> cols;
    int n = 0;
    while ((limit < 0 || int(out.size()) < limit) && q.next()) {
        if (!cols) {
            cols = std::make_shared<const ResultColumns>(q.record());
            n = cols->count();
        }
        QVariantList values;
        values.reserve(n);
        // A NULL is read as an empty value on both engines. PostgreSQL's driver hands a NULL
        // number back typed, and a typed empty number reads as "0" on a form: an empty patient
        // percentage shown as 0 and saved back became a typed 0.
        for (int i = 0; i < n; ++i) values << (q.isNull(i) ? QVariant() : q.value(i));
        out.emplace_back(cols, std::move(values));
    }
    return out;
}
}  // namespace

Rows Database::rows(const QString& sql, const QVariantList& params) {
    return run(sql, params, [](QSqlQuery& q) { return readRows(q, -1); });
}

Row Database::first(const QString& sql, const QVariantList& params) {
    return run(sql, params, [](QSqlQuery& q) {
        Rows r = readRows(q, 1);
        return r.empty() ? Row() : std::move(r.front());
    });
}

QVariant Database::scalar(const QString& sql, const QVariantList& params, const QVariant& fallback) {
    return run(sql, params, [&](QSqlQuery& q) {
        if (q.next()) {
            QVariant v = q.value(0);
            return v.isNull() ? fallback : v;
        }
        return fallback;
    });
}

qint64 Database::insertReturningId(const QString& sql, const QVariantList& params, const QString& idColumn) {
    if (m_params.engine == Engine::Postgres) {
        return run(sql + " RETURNING " + idColumn, params, [&](QSqlQuery& q) {
            if (q.next()) return q.value(0).toLongLong();
            throw DbError("insert returned no key", sql);
        });
    }
    return run(sql, params, [](QSqlQuery& q) { return q.lastInsertId().toLongLong(); });
}

bool Database::tableExists(const QString& table) {
    const QString key = table.toLower();
    if (const auto kept = m_keptTables.find(key); kept != m_keptTables.end()) return kept->second;
    bool found;
    if (m_params.engine == Engine::Sqlite)
        found = scalar("SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') AND lower(name)=lower(?)",
                       {table}).toInt() > 0;
    else
        found = scalar("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                       "AND lower(table_name)=lower(?)", {table}).toInt() > 0;
    m_keptTables[key] = found;
    return found;
}

QStringList Database::columns(const QString& table) {
    const QString key = table.toLower();
    if (const auto kept = m_keptColumns.find(key); kept != m_keptColumns.end()) return kept->second;
    QStringList out;
    if (m_params.engine == Engine::Sqlite) {
        // PRAGMA takes no bound values: the name is checked against the catalogue first.
        const QString real = scalar("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND lower(name)=lower(?)",
                                    {table}).toString();
        if (!real.isEmpty())
            for (const Row& r : rows(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(real))))
                out << r.text("name").toLower();
    } else {
        for (const Row& r : rows("SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema() "
                                 "AND lower(table_name)=lower(?) ORDER BY ordinal_position", {table}))
            out << r.text("column_name").toLower();
    }
    m_keptColumns[key] = out;
    // A table with columns exists; the answer saves its own question.
    if (!out.isEmpty()) m_keptTables[key] = true;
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
    // What the transaction created or dropped is undone: so is what was learnt of it.
    forgetCatalogue();
    if (m_depth == 0) exec("ROLLBACK");
    else exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp_%1").arg(m_depth));
}

}  // namespace clinic
