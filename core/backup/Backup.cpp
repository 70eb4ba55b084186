#include "core/backup/Backup.h"
#include "core/backup/BackupNames.h"
#include "core/backup/PgTools.h"
#include "core/backup/SqliteBackup.h"
#include "core/db/Database.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace clinic::backup {

Outcome writeBackup(Database& db, const QString& path) {
    Outcome out;
    out.path = QFileInfo(path).absoluteFilePath();
    if (!QDir().mkpath(QFileInfo(out.path).absolutePath())) {
        out.error = QStringLiteral("cannot create the folder %1").arg(QFileInfo(out.path).absolutePath());
        return out;
    }
    if (db.engine() == Engine::Sqlite) {
        out.error = sqlite::backupTo(db, out.path);
    } else {
        // Only the schema the program works in: the schemas that former restores put aside
        // in the same database are no part of it.
        ConnectionParams p = db.params();
        if (p.schema.isEmpty()) p.schema = db.scalar("SELECT current_schema()").toString();
        out.error = pg::dump(p, out.path);
    }
    out.ok = out.error.isEmpty();
    if (out.ok) paths::giveUsualMode(out.path);   // a backup into a shared folder, like the user's files
    return out;
}

QString databaseName(Database& db, const AppState& state) {
    if (!state.Program_DataBase.trimmed().isEmpty()) return state.Program_DataBase.trimmed();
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
