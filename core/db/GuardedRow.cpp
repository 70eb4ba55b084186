/*
 * Saves, locks or deletes one row on the strength of the version the caller read. guardedSave
 * compares the stored values itself and passes only the differences to update(), while the other
 * two translate what lock() and remove() report. In all three a vanished row ends in
 * StaleRowError.
 */
#include "core/db/GuardedRow.h"

namespace clinic::rowversion {

qint64 guardedSave(Database& db, const RowRef& row, const Changes& values, const std::function<void()>& audit) {
    std::optional<Transaction> tx;
    if (db.transactionDepth() == 0) tx.emplace(db);
    QStringList columns{Column};
    for (const Change& c : values) columns << c.column;
    const Row stored = db.first(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                    row.table + QStringLiteral(" WHERE ") + row.keyColumn + QStringLiteral("=?"),
                                {row.key});
    // An empty Row lacks the version column, which is how a deleted row shows. Read at 4 and
    // stored at 5 also throws; an unset version skips that comparison.
    if (!stored.has(Column) || (row.version && stored.integer(Column) != *row.version))
        throw StaleRowError(staleMessage());
    Edit e;
    e.row = row;
    // Fills in a version the caller left unset, so the dereference in the return below is valid.
    e.row.version = stored.integer(Column);
    e.audit = audit;
    for (const Change& c : values)
        if (!sameValue(stored.value(c.column), c.value)) e.changes.push_back(c);
    // The UPDATE checks the version once more: a save that got in between is not overwritten.
    const std::optional<qint64> now = update(db, e);
    // Inside a caller's transaction tx is empty, and the commit stays with the caller.
    if (tx) tx->commit();
    return now.value_or(*e.row.version);
}

void lockAsRead(Database& db, const RowRef& row) {
    const std::optional<qint64> now = lock(db, row);
    if (!now || (row.version && *now != *row.version)) throw StaleRowError(staleMessage());
}

bool guardedDelete(Database& db, const RowRef& row, const std::function<qint64()>& references,
                   const std::function<void()>& beforeDelete) {
    switch (remove(db, row, references, beforeDelete)) {
    case DeleteResult::Deleted: return true;
    case DeleteResult::InUse: return false;
    case DeleteResult::Missing: break;
    }
    throw StaleRowError(staleMessage());
}

}  // namespace clinic::rowversion
