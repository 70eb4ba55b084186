#pragma once
// SQLite backups through the online backup API, on connections of their own (so that they
// run off the window): a backup copies one snapshot, held by a read transaction, while other
// workstations keep writing; a restore copies a file into the live database inside one write
// transaction, so it lands whole or not at all. Both go a few megabytes at a time, reporting
// their progress, and stop between steps when asked: a stopped backup leaves no file, a
// stopped restore leaves the database as it was.
#include "core/concurrent/Progress.h"

#include <QSet>
#include <QString>

namespace clinic::backup::sqlite {

// Copies the database file `liveFile` into a new file at `path` (an existing file is replaced
// only once the copy is complete) and seals it (BackupSeal.h). The copy is its owner's only
// and in rollback-journal mode: one file, no -wal. Returns the error text, empty on success.
// `text`: what the progress says the copy is (the restore's safety copy names itself).
QString backupTo(const QString& liveFile, const QString& path, progress::Progress& progress = progress::none(),
                 const QString& text = QStringLiteral("نسخه پشتيبان"));

// Checks that `path` is an SQLite file that opens, passes the integrity check and holds
// this program's `setting` table. Returns the refusal, empty when it may be restored. The
// check of a large file stops when the user asks.
QString verify(const QString& path, progress::Progress& progress = progress::none());

// The program version the file's `setting` row carries (0 when it has none).
int programVersionOf(const QString& path);

// The migration steps the file's `schema_migrations` records ("subsystem number"); `error`
// says why they could not be read (no such table).
QSet<QString> migrationSteps(const QString& path, QString* error);

// Compares the schema of the file at `path` with that of `programFile`, a database the
// program has just migrated: the same migration steps (the version) and the same tables,
// columns, indexes and triggers, nothing more. Returns the refusal naming what differs.
QString checkAgainstProgram(const QString& path, const QString& programFile);

// Replaces the whole content of the database file `liveFile` by the file's. Returns the error
// text, empty on success; on an error or a stop the database is as it was.
QString restoreFrom(const QString& liveFile, const QString& path, progress::Progress& progress = progress::none());

}  // namespace clinic::backup::sqlite
