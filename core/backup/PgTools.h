#pragma once
// PostgreSQL's own tools, pg_dump and pg_restore, run as programs with argument lists
// (never through a shell). The password reaches them in a temporary password file that only
// this user may read, never on the command line or in the environment.
#include "core/concurrent/Progress.h"
#include "core/db/Database.h"
#include <QString>
#include <QStringList>

namespace clinic::backup::pg {

// Writes a custom-format dump of the connection's database (of its schema only when the
// connection works in one) to `path`; an existing file is replaced only once the dump is
// complete and sealed (BackupSeal.h); the file is its owner's only. `tables`: how many the
// dump goes through, for the progress (the tool names each as it dumps it); a stop ends the
// tool and removes the partial file. Returns the tool's error, empty on success.
QString dump(const ConnectionParams& p, const QString& path, int tables = 0,
             progress::Progress& progress = progress::none());

// A restore runs nothing a dump carries: it reads the dump's table of contents, has
// pg_restore write the rows out as a script (no server is reached), and loads only the rows
// that a checked copy of that script holds (PgDataScript.h) through psql.
// The table of contents (pg_restore --list) of the dump at `path`.
// A stop ends the tool at once (returning progress::stoppedText()).
QString list(const QString& path, QByteArray* listing, progress::Progress& progress = progress::none());
// The dump's rows as pg_restore writes them: COPY blocks and sequence positions.
QString dataScript(const QString& path, const QString& script, progress::Progress& progress = progress::none());
// The rows of one table of the dump only (a small script, read fast from the dump's index).
QString tableScript(const QString& path, const QString& table, const QString& script,
                    progress::Progress& progress = progress::none());
// Runs a script the program wrote on the connection's database, in one transaction that
// stops at the first error; a stop ends it, and its transaction with it.
QString runScript(const ConnectionParams& p, const QString& script, progress::Progress& progress = progress::none());

// The password file's line for the connection: every field a wildcard, the password with
// '\\' and ':' escaped as libpq reads them.
QByteArray passwordFileLine(const QString& password);

}  // namespace clinic::backup::pg
