#pragma once
// Reading and writing whole visit lines. Writes are plain statements with bound values;
// the callers hold the transaction that also writes the line's numbers and balance copies.
// Edits and deletes go through the row-version guard (core/db/RowVersion).
#include "reception/visit/VisitLine.h"
#include <functional>
#include <optional>

namespace clinic::reception::visit {

std::optional<VisitLine> load(Database& db, qint64 codeMorajeh);
// Both writes set the line's month code_mah from its date (records/visit/VisitMonth.h).
// Inserts the line with its code_morajeh (already allocated); row_version starts at 0.
void insert(Database& db, VisitLine& line);
// Writes the columns that differ from the line as read (with the editor's stamps, which are
// never written alone), refusing with StaleRowError when another workstation changed the
// row since it was read. `audit` writes the edit's audit row in the same transaction.
// Returns false when nothing changed: nothing written, no audit row.
bool update(Database& db, VisitLine& line, const std::function<void()>& audit = {});

// A line opened for editing and saved unchanged still records who opened it and when: the
// editor's stamps alone, under the same guard, with no audit row. False when they are as
// stored already.
bool stampEdit(Database& db, VisitLine& line);

// Message of a refused stale edit.
QString staleRowMessage();

}  // namespace clinic::reception::visit
