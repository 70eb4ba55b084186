#pragma once
// SQLite backups through the online backup API, on the very connection QtSql holds: a
// backup is a consistent copy while other workstations keep writing, and a restore copies
// a file into the open database inside one write transaction, so it lands whole or not at all.
#include <QString>

namespace clinic {
class Database;
}

namespace clinic::backup::sqlite {

// Copies the open database into a new file at `path` (an existing file is replaced only
// once the copy is complete) and sealed (BackupSeal.h). The copy is left in rollback-journal mode: one file, no -wal.
// Returns the error text, empty on success.
QString backupTo(Database& db, const QString& path);

// Checks that `path` is an SQLite file that opens, passes the integrity check and holds
// this program's `setting` table. Returns the refusal, empty when it may be restored.
QString verify(const QString& path);

// Compares the schema of the file at `path` with that of `programFile`, a database the
// program has just migrated: the same migration steps (the version) and the same tables,
// columns, indexes and triggers, nothing more. Returns the refusal naming what differs.
QString checkAgainstProgram(const QString& path, const QString& programFile);

// Replaces the whole content of the open database by the file's. Returns the error text,
// empty on success; on an error the database is as it was.
QString restoreFrom(Database& db, const QString& path);

}  // namespace clinic::backup::sqlite
