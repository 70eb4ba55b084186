#pragma once
// Each subsystem owns its tables through a numbered list of migrations, applied in order
// when a database is created or opened; what was applied is kept in schema_migrations.
// Steps are idempotent: ensureTable creates a table or adds the columns it lacks.
#include "core/db/Database.h"
#include <functional>

namespace clinic {

struct Migration {
    int number;
    QString description;
    std::function<void(Database&)> apply;
};

namespace schema {
// Registers a subsystem's migrations. Subsystems register once at start; order of
// registration is the order of application (core first).
void registerMigrations(const QString& subsystem, std::vector<Migration> steps);
// Applies whatever is not yet applied, each step in its own transaction.
void migrate(Database& db);
QStringList registeredSubsystems();

// Creates the table with these columns (portable DDL, see dialect::ddl), or adds the
// columns it lacks. Each column is "name TYPE [DEFAULT x] [NOT NULL]". Table-level
// constraints go in `constraints` (used only on creation).
void ensureTable(Database& db, const QString& table, const QStringList& columns,
                 const QStringList& constraints = {});
void ensureColumns(Database& db, const QString& table, const QStringList& columns);
void ensureIndex(Database& db, const QString& name, const QString& table, const QString& columns,
                 bool unique = false);
// The declared width of a text column (VARCHAR(n): n characters), 0 when it declares none.
// SQLite keeps longer texts where PostgreSQL refuses them, so a writer that must behave alike
// on both checks against this.
int textWidth(Database& db, const QString& table, const QString& column);
// One-row settings tables: makes sure the single row exists.
void ensureSingleRow(Database& db, const QString& table);
}  // namespace schema

}  // namespace clinic
