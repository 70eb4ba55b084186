#pragma once
// The save and the delete of a code-list row (a preset, a heading, a definition line) that
// a desk listed with its row_version: the desk hands over the key, the version it read and
// the values in its boxes, and the version guard decides. A row another workstation
// changed or deleted since it was read is refused with StaleRowError whichever the engine;
// the desk then shows rowversion::staleMessage() and lists the rows again.
#include "core/db/RowVersion.h"

namespace clinic::rowversion {

// Writes the values whose column differs from the stored row, when the row is still at
// the version read (while it is, the stored row is the row as read, so a column the user
// did not touch is never put back over anything). Returns the row's version afterwards:
// the same when nothing differed (nothing written, no audit row). `audit` runs after the
// write, in its transaction. Runs in the caller's transaction or in its own.
qint64 guardedSave(Database& db, const RowRef& row, const Changes& values, const std::function<void()>& audit = {});

// Locks the row read at row.version until the caller's transaction ends, for checks that
// must hold when it is written (a reference count, a flag); a row changed or deleted since
// it was read throws StaleRowError.
void lockAsRead(Database& db, const RowRef& row);

// Deletes the row read at row.version, with `references` and `beforeDelete` as in
// remove(). A row changed or already deleted since it was read throws StaleRowError;
// returns false only when rows still refer to it (nothing deleted).
bool guardedDelete(Database& db, const RowRef& row, const std::function<qint64()>& references = {},
                   const std::function<void()>& beforeDelete = {});

}  // namespace clinic::rowversion
