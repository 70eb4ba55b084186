/*
 * Writes the connected database to a file, by the SQLite writer or pg::dump according to the
 * engine. The other overload of writeBackup and writeAutoBackup both end in the writeBackup that
 * takes a BackupSource. That one never touches the Database object, so backupSource must have run
 * before it, on the connection's thread. Failures travel as text in Outcome, not as a separate
 * code.
 */
#include "core/backup/Backup.h"
#include "core/backup/BackupNames.h"
#include "core/backup/PgTools.h"
#include "core/backup/SqliteBackup.h"
#include "core/db/Database.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"

#include <QDir>
#include <QFileInfo>

namespace clinic::backup {

BackupSource backupSource(Database& db) {
    BackupSource s;
    s.params = db.params();
    if (db.engine() == Engine::Postgres) {
        // Only the schema the program works in: the schemas that former restores put aside
        // in the same database are no part of it.
        if (s.params.schema.isEmpty()) s.params.schema = db.scalar("SELECT current_schema()").toString();
        // Counted once the schema is settled, as an empty schema name would match no table. Under
        // SQLite the count stays 0.
        s.tables = db.scalar("SELECT count(*) FROM pg_tables WHERE schemaname = ?", {s.params.schema}).toInt();
    }
    return s;
}

Outcome writeBackup(const BackupSource& source, const QString& path, progress::Progress& progress) {
    Outcome out;
    // Made absolute first, so the folder, the writer and the reported path all mean the same file
    // even when a bare name is given.
    out.path = QFileInfo(path).absoluteFilePath();
    if (!QDir().mkpath(QFileInfo(out.path).absolutePath())) {
        out.error = QStringLiteral("cannot create the folder %1").arg(QFileInfo(out.path).absolutePath());
        return out;
    }
    out.error = source.params.engine == Engine::Sqlite ? sqlite::backupTo(source.params.sqliteFile, out.path, progress)
                                                       : pg::dump(source.params, out.path, source.tables, progress);
    // Both writers return an error text, and an empty one is the only sign of success. A stop
    // asked for after the copy was finished therefore leaves ok true and stopped false.
    out.ok = out.error.isEmpty();
    out.stopped = !out.ok && progress.stopRequested();
    return out;
}

Outcome writeBackup(Database& db, const QString& path) { return writeBackup(backupSource(db), path); }

QString databaseName(Database& db, const AppState& state) {
    if (!state.Program_DataBase.trimmed().isEmpty()) return state.Program_DataBase.trimmed();
    // completeBaseName drops only the last suffix: "clinic.v2.db" gives "clinic.v2".
    return db.engine() == Engine::Sqlite ? QFileInfo(db.params().sqliteFile).completeBaseName() : db.params().database;
}

QString backupFolder(Database& db, const AppState& state) {
    const QString configured = settingText(db, "setting", "path_auto_backup").trimmed();
    if (!configured.isEmpty()) return configured;
    return QDir(state.Program_Path.isEmpty() ? QDir::currentPath() : state.Program_Path).filePath("Backup");
}

Outcome writeAutoBackup(Database& db, const AppState& state, const QDateTime& now, int n) {
    const QString name = autoBackupFileName(databaseName(db, state), now, n, state.Computer_Name);
    return writeBackup(db, QDir(backupFolder(db, state)).filePath(name));
}

}  // namespace clinic::backup
