#include "core/connection/Connect_DataBase.h"
#include "core/backup/Restore.h"
#include "core/auth/FirstAdministrator.h"
#include "core/db/Schema.h"
#include "core/lookup_tables/FixedCodes.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace clinic::connection {

QString connectFailedText() { return QStringLiteral(" اتصال ناموفق دوباره سعي كنيد "); }
// The program runs on PostgreSQL or on its own embedded file, never on SQL Server: the
// sentence names the database server without naming a product.
QString attachDoneText() { return QStringLiteral(". بانک اطلاعاتی به سرور پایگاه داده وصل شد "); }
QString notConnectedText() { return QStringLiteral(" بانك اطلاعات متصل نمي باشد "); }

bool hasProgramTables(Database& db) { return db.tableExists(QStringLiteral("schema_migrations")); }

void prepareDatabase(Database& db) {
    schema::migrate(db);
    auth::ensureFirstAdministrator(db);
    lookups::ensureFixedCodes(db);
}

namespace {
bool isEmptyDatabase(Database& db) {
    if (db.engine() == Engine::Sqlite)
        return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")).toInt() == 0;
    return db.scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()"))
               .toInt() == 0;
}

bool openOnly(Database& db, const ConnectionValues& values, bool* created, QString* error) {
    db.close();
    ConnectionParams p;
    if (!toParams(values, &p, error)) return false;
    const bool newFile = p.engine == Engine::Sqlite && !QFileInfo::exists(p.sqliteFile);
    if (created) *created = newFile;
    if (newFile) {
        // Created empty here, readable by its owner only, before SQLite opens it: SQLite gives
        // the -wal and -shm files it adds the rights of the database file.
        QFile f(p.sqliteFile);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, paths::kOwnerOnlyFile) && !QFileInfo::exists(p.sqliteFile)) {
            if (error) *error = QStringLiteral("%1: %2").arg(p.sqliteFile, f.errorString());
            return false;
        }
    }
    try {
        db.open(p);
    } catch (const DbError& e) {
        if (error) *error = e.message();
        return false;
    }
    return true;
}
}  // namespace

bool Connect_DataBase(Database& db, const ConnectionValues& values, QString* error) {
    bool created = false;
    if (!openOnly(db, values, &created, error)) return false;
    try {
        if (hasProgramTables(db) || (db.engine() == Engine::Sqlite && (created || isEmptyDatabase(db))))
            prepareDatabase(db);
        // A restore the program did not live to finish left its private copy behind.
        backup::removeLeftovers(db);
    } catch (const DbError& e) {
        if (error) *error = e.message();
        db.close();
        return false;
    }
    return true;
}

bool Attach_DataBase_Files(Database& db, const ConnectionValues& values, const Confirm& ask, QString* message) {
    if (ask && !ask(QStringLiteral(" Attach To ") + values.database.trimmed() + QStringLiteral(" DataBase ? ")))
        return false;
    QString error;
    if (!openOnly(db, values, nullptr, &error)) {
        if (message) *message = notConnectedText() + QStringLiteral("\n") + error;
        return false;
    }
    try {
        prepareDatabase(db);
    } catch (const DbError& e) {
        if (message) *message = e.message();
        return false;
    }
    if (message) *message = attachDoneText();
    return true;
}

bool openFromConfigFile(AppState& state, Database& db, QString* error) {
    state.db = &db;
    state.Program_Path = paths::programPath();
    state.Program_Config_File = paths::configFile();
    ConnectionValues values;
    if (!QFileInfo::exists(state.Program_Config_File)) {
        if (!writeConnectionFile(state.Program_Config_File, values, error)) return false;
    } else {
        const ReadResult r = readConnectionFile(state.Program_Config_File);
        if (!r.ok) {
            toState(state, ConnectionValues{QString(), false, QString(), QString(), QString(), QString()});
            if (error) *error = r.error;
            return false;
        }
        values = r.values;
    }
    toState(state, values);
    Connect_DataBase(db, values);   // the login reports a failure when it reconnects
    return true;
}

}  // namespace clinic::connection
