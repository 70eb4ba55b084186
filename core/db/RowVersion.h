#pragma once
// Edits and deletes of a row that two workstations can open at once. Every such row has a
// `row_version` that each write moves on; an edit or a delete names the version it read,
// and the statement itself checks it (`... WHERE key=? AND row_version=?`), so a change
// over a row that another workstation changed since it was read is refused with
// StaleRowError, whichever engine, with no gap between the check and the write.
//
// Only the columns whose value differs from what was read are written; an edit that
// changes nothing writes nothing and audits nothing. The audit row is written by a hook
// that runs right after the write, inside the same transaction.
#include "core/db/Database.h"

#include <functional>
#include <optional>

namespace clinic::rowversion {

inline const QString Column = QStringLiteral("row_version");
// The column's definition for ensureTable / ensureColumns.
QString columnDdl();
// Migration step: gives each existing table of the list its row_version.
void addColumn(Database& db, const QStringList& tables);

// The stale-row message every desk shows before it reloads the row.
QString staleMessage();

// The one row an edit or a delete aims at. An empty keyColumn means a one-row table.
// Without a version (nullopt) the row is written whatever its version is.
struct RowRef {
    QString table;
    QString keyColumn;
    QVariant key;
    std::optional<qint64> version;
};

struct Change {
    QString column;
    QVariant value;
};
using Changes = std::vector<Change>;

// Whether two values read or bound for one column hold the same thing: numbers by value
// (1, 1.0, "1.0000"), stamps to the second, NULL like an empty text, flags as 0/1.
bool sameValue(const QVariant& a, const QVariant& b);
// A value in the one form sameValue compares.
QString comparable(const QVariant& v);

// The columns, in the given order, whose value to save differs from the value read.
Changes changed(const QStringList& columns, const std::function<QVariant(const QString&)>& read,
                const std::function<QVariant(const QString&)>& toSave);

struct Edit {
    RowRef row;
    Changes changes;               // the columns that differ
    Changes stamps;                // who and when: written with a change, never alone
    std::function<void()> audit;   // the audit row; runs after the write, in its transaction
};

// Writes the edit under the version guard in the caller's transaction (or its own).
// Returns the row's new version, or nullopt when nothing changed (nothing written, no
// audit row). Throws StaleRowError when the row changed or went since it was read.
std::optional<qint64> update(Database& db, const Edit& edit);

// Write: the row is to be changed or deleted (PostgreSQL: SELECT ... FOR UPDATE).
// Refer: a row being written refers to it; it must not be deleted meanwhile, but others
// may refer to it and edit it at the same time (PostgreSQL: FOR KEY SHARE).
enum class LockMode { Write, Refer };

// Locks the row until the caller's transaction ends and returns its version, or nullopt
// when there is no such row (SQLite's BEGIN IMMEDIATE already holds the file's write
// lock). Must run inside a transaction.
std::optional<qint64> lock(Database& db, const RowRef& row, LockMode mode = LockMode::Write);
// Refer-locks the row a new or edited row points at; false when it does not exist (or was
// deleted meanwhile). Table and column names come from the program.
bool lockReferenced(Database& db, const QString& table, const QString& keyColumn, const QVariant& key);

// Moves the row's version on when it is still the one read, and nothing else: a stamp that
// work any desk may start claims before it writes (the first desk to confirm moves it, the
// others then find it moved). False when another desk moved it first or the row is gone.
// Runs in the caller's transaction; on PostgreSQL a second desk waits on the row meanwhile.
bool claim(Database& db, const RowRef& row);

enum class DeleteResult { Deleted, InUse, Missing };

// Deletes the row when its version is still the one read and nothing refers to it, in
// one transaction: the row is locked first, so a reference saved meanwhile by another
// workstation (which locks the row too, see lock()) either is counted or waits and then
// finds the row gone. `references` counts the referring rows (may be empty); `beforeDelete`
// writes the audit row and removes the rows the row owns. A version that differs throws
// StaleRowError; a row already gone gives Missing.
DeleteResult remove(Database& db, const RowRef& row, const std::function<qint64()>& references = {},
                    const std::function<void()>& beforeDelete = {});

}  // namespace clinic::rowversion
