#pragma once
// Restoring the whole database from a backup file of the connected engine. Whole or not
// at all, and nothing the file carries ever runs: the file is copied to a private place and
// checked there, and the live database is replaced in one step only after every check.
//   Every engine: a file without this installation's seal (BackupSeal.h) is foreign and is
//   restored only when an administrator confirms it; the file's structure must be the
//   program's own (compared with a database the program has just migrated): the refusal names
//   what differs and the live database stays as it was. A migration step the program does not
//   know refuses the file; a file that lacks some of the program's steps (made before an
//   update) must have just the structure the program's migrations make with its own steps,
//   and is then brought up by the others, like a file of an older version below.
//   The program version its `setting` row carries is compared with the program's before
//   anything is written: a newer one is refused, naming both (the login would refuse it and
//   lock everybody out); an older one is brought to the program's version by the program's
//   own migrations once loaded, in the private copy or the new schema, and checked again
//   before it replaces anything.
//   SQLite: the file must open, pass the integrity check and hold exactly the program's
//   tables, columns, indexes and triggers; the current database is first written beside
//   its file as a sealed backup (<name>_before_restore_<time>.dat), then the file is copied
//   into the open database in one write transaction.
//   PostgreSQL: the dump may hold only the kinds of objects the program creates (no
//   function, trigger, view, rule ...); the program migrates a new schema in the same
//   database and loads the dump's rows into it from a script of its own (PgDataScript.h),
//   under the connection's own login (no superuser, no new database or role needed); the
//   user is told how many other connections the database has and asked; then those are
//   ended and the new schema takes the place of the current one, which is renamed aside
//   (<schema>_old_<time>). Refused for a connection confined to a schema: its database is
//   shared with others.
// The last kKeptAside replaced databases are kept, older ones removed.
//   Any thread may run it (the window runs it off its own thread, with a progress box): it
//   works through connections of its own, and reaches the caller's connection only through
//   the callbacks below. A stop the user asks for is heard until the database is replaced:
//   the outcome is then Cancelled and nothing of the live database has changed.
#include "core/concurrent/Progress.h"

#include <QString>
#include <functional>

namespace clinic {
class Database;
enum class Engine;
}

namespace clinic::backup {

inline constexpr int kKeptAside = 3;

struct RestoreOutcome {
    enum Status { Restored, Cancelled, Failed };
    Status status = Failed;
    QString error;       // why not, for the user (Failed)
    QString keptAside;   // the former database: a file (SQLite) or a schema (PostgreSQL)
    // After a restore the program must end: its state and (on PostgreSQL) its connection
    // belong to the database that was replaced.
    bool restartNeeded() const { return status == Restored; }
};

struct RestoreQuestions {
    // Asked when the file is not sealed by this installation; empty (a user who is not an
    // administrator) refuses such a file.
    std::function<bool(const QString&)> foreignFile;
    // Asked on PostgreSQL once the new data are ready and before other workstations are cut off.
    std::function<bool(const QString&)> otherConnections;
    // PostgreSQL: closes the caller's own connection before the swap, and opens it again when
    // the swap fails; empty: done here on `db` (the caller's thread is this one).
    std::function<void()> closeConnection, reopenConnection;
};

// What a restore that died (the program killed or crashed in the middle) left: its private
// copy of the file beside the SQLite database or in the temporary folder, and on PostgreSQL
// its half-made schema. Removed when the program connects; never what a restore running on
// another workstation holds.
void removeLeftovers(Database& db);

// The program version a restored database must carry (setting.version), as the login checks it.
int programVersion();

// On PostgreSQL the connection is closed by a restore (and reopened when it fails after closing).
RestoreOutcome restoreDatabase(Database& db, const QString& file, const RestoreQuestions& ask,
                               progress::Progress& progress = progress::none(), int version = programVersion());

// Empty when a file of the program version `file` may be restored by the program of version
// `program`, else the refusal naming both.
QString programVersionRefusal(int file, int program);

// The question asked before other connections are ended.
QString otherConnectionsQuestion(int others);
// The question asked of an administrator about a file without this installation's seal,
// and the refusal anybody else gets.
QString foreignFileQuestion();
QString foreignFileRefusal();
// What the user is shown of a refusal: the program's own sentences; the engine's or the
// tool's lines under them (in English) only when asked for (debug, or "show errors"), as
// other driver texts. A refusal made only of such lines is shown whole.
QString shownRefusal(const QString& error, bool withToolText);
// Where the former database was kept, for the message after a restore.
QString keptAsideNote(Engine engine, const QString& keptAside);

}  // namespace clinic::backup
