#pragma once
// "Largest code plus one" (or "smallest minus one") made safe between workstations: the
// read and the insert that uses it run in the caller's transaction under a lock on the
// key, and a unique constraint on the column backs it.
#include "core/db/Database.h"

namespace clinic {

enum class CodeDirection { Up /* largest + 1 */, Down /* smallest - 1 */ };

struct CodeRequest {
    QString table;
    QString column;
    CodeDirection direction = CodeDirection::Up;
    qint64 start = 1;            // the first code when the table holds none on that side
    QString where;               // optional extra condition (with '?' placeholders)
    QVariantList whereParams;
    // A series whose codes are never given twice (receipt numbers): the last code handed out
    // is kept under this name in `code_counters`, so deleting the row with the largest code
    // does not give its code to the next row. Empty: largest (smallest) code of the table.
    QString counter;
};

// The table of such series (core's migrations make it).
inline constexpr const char* CodeCountersTable = "code_counters";

// Must run inside a Transaction that also writes the row taking the code.
// Table and column names come from the program, never from input.
qint64 allocateCode(Database& db, const CodeRequest& req);

// Runs `work` in a transaction, retrying it (a few times) when a unique constraint or a
// busy database turned it away, e.g. two workstations raced for one code.
void withRetry(Database& db, const std::function<void()>& work, int attempts = 5);

bool isUniqueViolation(const DbError& e);

}  // namespace clinic
