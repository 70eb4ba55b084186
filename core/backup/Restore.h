#pragma once
// Restoring the whole database from a backup file of the connected engine. Whole or not
// at all: the file is checked before anything changes, and the live database is replaced
// in one step only after the copy is complete.
//   SQLite: the file must open, pass the integrity check and hold the `setting` table; the
//   current database is first copied beside its file (<name>_before_restore_<time>.db),
//   then the file is copied into the open database in one write transaction.
//   PostgreSQL: the dump is restored into a new database (refused for a connection confined
//   to a schema: its database is shared with others); the user is told how many other
//   connections the database has and asked; then those are ended and the new database
//   takes the name, the old one renamed aside (<name>_old_<time>) for the administrator.
#include <QString>
#include <functional>

namespace clinic {
class Database;
}

namespace clinic::backup {

struct RestoreOutcome {
    enum Status { Restored, Cancelled, Failed };
    Status status = Failed;
    QString error;       // why not, for the user (Failed)
    QString keptAside;   // the former database: a file (SQLite) or a database name (PostgreSQL)
    // After a restore the program must end: its state and (on PostgreSQL) its connection
    // belong to the database that was replaced.
    bool restartNeeded() const { return status == Restored; }
};

// `confirm` asks the user a question (true: go on); it is asked only on PostgreSQL, once the
// new database is ready and before other workstations are cut off. On PostgreSQL the
// connection is closed by a restore (and reopened when it fails after closing).
RestoreOutcome restoreDatabase(Database& db, const QString& file, const std::function<bool(const QString&)>& confirm);

// The question asked before other connections are ended.
QString otherConnectionsQuestion(int others);

}  // namespace clinic::backup
