#pragma once
// What a chosen backup file holds, told by its first bytes: an SQLite database file or a
// PostgreSQL custom-format dump. A restore refuses a file of the other engine before it
// touches anything.
#include "core/db/Database.h"
#include <QString>

namespace clinic::backup {

enum class FileKind { Sqlite, PostgresDump, Unknown };

FileKind kindOfFile(const QString& path);

// Empty when a file of this kind can be restored into a database of this engine, else the
// message that says why not.
QString refusalFor(Engine engine, FileKind kind);

// Empty when the hidden command may delete the file, else why not: only a backup file of
// either engine, and never the database file the program works on.
QString refusalToDelete(const ConnectionParams& live, const QString& path);

// Creates `path` empty (or empties it) readable and writable by its owner only, whatever the
// umask: a backup is written into it from its first byte. Returns the error text.
QString createOwnerOnlyFile(const QString& path);

// Puts a finished copy written beside the target in the target's place, replacing an older
// file of that name in one step. Returns the error text (the copy is then removed).
QString moveIntoPlace(const QString& part, const QString& path);

}  // namespace clinic::backup
