/*
 * Keeps an ordered, mutex-guarded registry of each subsystem's numbered steps and applies those a
 * database has not yet recorded. Both ways of migrating share one loop and differ only in the
 * filter that picks the steps. Subsystems must be registered before migrating, because the loop
 * works on a copy taken at its start. The remaining helpers create or extend tables and indexes
 * and can be run again on a database that already has them.
 */
#include "core/db/Schema.h"
#include "core/db/SchemaSteps.h"
#include "core/db/Dialect.h"

#include <QDateTime>
#include <QMutex>

namespace clinic::schema {

namespace {
struct Entry { QString subsystem; std::vector<Migration> steps; };
// A function-local static is built on first use, so registration works even during static
// initialisation. The reference is used only while registryMutex() is held.
std::vector<Entry>& registry() { static std::vector<Entry> r; return r; }
QMutex& registryMutex() { static QMutex m; return m; }

// "Name_Kala TEXT" gives "name_kala"; only a space ends the name.
QString columnName(const QString& def) { return def.trimmed().section(' ', 0, 0).toLower(); }
}  // namespace

void registerMigrations(const QString& subsystem, std::vector<Migration> steps) {
    QMutexLocker lock(&registryMutex());
    // Registering a subsystem again replaces its steps but keeps its place in the order of
    // application.
    for (auto& e : registry())
        if (e.subsystem == subsystem) { e.steps = std::move(steps); return; }
    registry().push_back({subsystem, std::move(steps)});
}

QStringList registeredSubsystems() {
    QMutexLocker lock(&registryMutex());
    QStringList out;
    for (auto& e : registry()) out << e.subsystem;
    return out;
}

std::vector<Migration> registeredSteps(const QString& subsystem) {
    QMutexLocker lock(&registryMutex());
    for (auto& e : registry())
        if (e.subsystem == subsystem) return e.steps;
    return {};
}

namespace {
// Applies the registered steps `wanted` accepts that are not yet applied, each in its own
// transaction.
void migrateWhere(Database& db, const std::function<bool(const QString&, int)>& wanted) {
    // Steps run on a copy, with the mutex released: it is not recursive, so a step that asked the
    // registry anything would otherwise deadlock.
    std::vector<Entry> entries;
    {
        QMutexLocker lock(&registryMutex());
        entries = registry();
    }
    db.exec(dialect::ddl(db.engine(),
        "CREATE TABLE IF NOT EXISTS schema_migrations (subsystem VARCHAR(40) NOT NULL, number INTEGER NOT NULL, "
        "description VARCHAR(200), applied_at {STAMP}, PRIMARY KEY (subsystem, number))"));
    for (const Entry& e : entries) {
        for (const Migration& m : e.steps) {
            if (!wanted(e.subsystem, m.number)) continue;
            Transaction tx(db);
            // Re-checked inside the write lock: two workstations opening a new database at
            // once must not both apply a step.
            dialect::lockKey(db, "schema_migrations");
            // Leaving by continue ends this transaction uncommitted, with nothing written in it.
            if (db.scalar("SELECT count(*) FROM schema_migrations WHERE subsystem=? AND number=?",
                          {e.subsystem, m.number}).toInt() > 0)
                continue;
            // The step and its record share one commit, so a step that throws is not recorded and
            // is tried again next time, while earlier steps stay applied.
            m.apply(db);
            db.exec("INSERT INTO schema_migrations (subsystem, number, description, applied_at) VALUES (?,?,?,?)",
                    {e.subsystem, m.number, m.description, QDateTime::currentDateTime()});
            tx.commit();
        }
    }
}
}  // namespace

void migrate(Database& db) {
    migrateWhere(db, [](const QString&, int) { return true; });
}

// Names must be spelled as stepName() builds them, such as "core 3"; a name that matches no
// registered step is passed over silently.
void migrateSteps(Database& db, const QSet<QString>& steps) {
    migrateWhere(db, [&steps](const QString& subsystem, int number) { return steps.contains(stepName(subsystem, number)); });
}

QString stepName(const QString& subsystem, int number) { return subsystem + ' ' + QString::number(number); }

QSet<QString> registeredStepNames() {
    QMutexLocker lock(&registryMutex());
    QSet<QString> out;
    for (const Entry& e : registry())
        for (const Migration& m : e.steps) out.insert(stepName(e.subsystem, m.number));
    return out;
}

// creates tables: (as the caller names)
void ensureTable(Database& db, const QString& table, const QStringList& columns, const QStringList& constraints) {
    if (!db.tableExists(table)) {
        QStringList parts = columns;
        // Table constraints must follow the column definitions in CREATE TABLE.
        parts += constraints;
        db.exec(dialect::ddl(db.engine(), "CREATE TABLE " + table + " (\n  " + parts.join(",\n  ") + "\n)"));
        return;
    }
    ensureColumns(db, table, columns);
}

// Columns are matched by name alone, so a changed type or default in a definition does not reach a
// column that already exists.
void ensureColumns(Database& db, const QString& table, const QStringList& columns) {
    const QStringList have = db.columns(table);
    for (const QString& def : columns) {
        // The lookup is case-sensitive and columnName() lower-cases, so it relies on columns()
        // giving lower-case names.
        if (have.contains(columnName(def))) continue;
        QString d = def;
        // A key column cannot be added to an existing table; such definitions only create.
        if (d.contains("{ID}") || d.contains("PRIMARY KEY", Qt::CaseInsensitive)) continue;
        db.exec(dialect::ddl(db.engine(), "ALTER TABLE " + table + " ADD COLUMN " + d));
    }
}

void ensureIndex(Database& db, const QString& name, const QString& table, const QString& columns, bool unique) {
    // IF NOT EXISTS looks only at the index name: changing the columns or uniqueness under an old
    // name has no effect where that index exists.
    db.exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                .arg(unique ? "UNIQUE " : "", name, table, columns));
}

int textWidth(Database& db, const QString& table, const QString& column) {
    if (db.engine() == Engine::Postgres) {
        // PostgreSQL folds unquoted names to lower case in its catalogue, so both names are
        // lowered to match. The width is NULL for a type without a limit.
        const QVariant w = db.scalar("SELECT character_maximum_length FROM information_schema.columns "
                                     "WHERE table_schema=current_schema() AND table_name=? AND column_name=?",
                                     {table.toLower(), column.toLower()});
        return w.isNull() ? 0 : w.toInt();
    }
    // SQLite keeps the declared type as written: "VARCHAR(100)".
    const QString type = db.scalar("SELECT type FROM pragma_table_info(?) WHERE lower(name)=?",
                                   {table, column.toLower()}).toString();
    const qsizetype open = type.indexOf('('), close = type.indexOf(')');
    // For "VARCHAR(100)" open is 7 and close is 11, so three characters from position 8 give 100.
    // "TEXT" has no brackets and gives 0.
    return open > 0 && close > open ? type.mid(open + 1, close - open - 1).trimmed().toInt() : 0;
}

void ensureSingleRow(Database& db, const QString& table) {
    // DEFAULT VALUES needs every column of the table to have a default or accept NULL.
    if (db.scalar("SELECT count(*) FROM " + table).toInt() == 0)
        db.exec("INSERT INTO " + table + " DEFAULT VALUES");
}

}  // namespace clinic::schema
