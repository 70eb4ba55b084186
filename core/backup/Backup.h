#pragma once
// Backups of the connected database into a file of its own engine (.dat): an SQLite file
// through the online backup API, a PostgreSQL custom-format dump through pg_dump. No
// dialogs, no message boxes: the interactive command, the offer at closing and the
// scheduler all call these and say what they must in their own way.
#include "core/concurrent/Progress.h"
#include "core/db/Database.h"

#include <QDateTime>
#include <QString>

namespace clinic {
struct AppState;
}

namespace clinic::backup {

struct Outcome {
    bool ok = false;
    bool stopped = false;   // the user stopped it: no file was left
    QString path;    // the file written
    QString error;   // the engine's or the tool's own words when !ok
};

// What a backup reads, taken from the connection on its own thread so that the backup itself
// may run on another: the connection's parameters (PostgreSQL: with the schema the program
// works in) and how many tables the dump will go through (its progress).
struct BackupSource {
    ConnectionParams params;
    int tables = 0;
};
BackupSource backupSource(Database& db);

// Writes a full backup to `path` (its folder is created when missing) through connections
// of its own, so any thread may run it. Success only when the backup API or the tool
// reported it. The file is its owner's only (0600) wherever it is saved, from its first byte:
// it holds every patient and the users' password hashes. Stopped on request, it leaves no
// file.
Outcome writeBackup(const BackupSource& source, const QString& path, progress::Progress& progress = progress::none());
Outcome writeBackup(Database& db, const QString& path);

// The automatic backup: autoBackupFileName(...) in the folder of setting.path_auto_backup
// (the program folder's Backup/ when it is empty).
Outcome writeAutoBackup(Database& db, const AppState& state, const QDateTime& now, int n);

// The name the database goes by in backup names: the program's database name, else the
// connection's (the SQLite file's base name or the PostgreSQL database).
QString databaseName(Database& db, const AppState& state);

// The folder backups are written to and the backup dialog opens in.
QString backupFolder(Database& db, const AppState& state);

}  // namespace clinic::backup
