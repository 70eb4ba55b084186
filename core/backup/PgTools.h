#pragma once
// PostgreSQL's own tools, pg_dump and pg_restore, run as programs with argument lists
// (never through a shell). The password reaches them in a temporary password file that only
// this user may read, never on the command line or in the environment.
#include "core/db/Database.h"
#include <QString>
#include <QStringList>

namespace clinic::backup::pg {

// Writes a custom-format dump of the connection's database (of its schema only when the
// connection works in one) to `path`; an existing file is replaced only once the dump is
// complete. Returns the tool's error, empty on success.
QString dump(const ConnectionParams& p, const QString& path);

// Restores a custom-format dump into the (empty) database `database` of the connection's
// server, stopping at the first error. Returns the tool's error, empty on success.
QString restore(const ConnectionParams& p, const QString& database, const QString& path);

// The password file's line for the connection: every field a wildcard, the password with
// '\\' and ':' escaped as libpq reads them.
QByteArray passwordFileLine(const QString& password);

}  // namespace clinic::backup::pg
