#pragma once
// Codes the desks rely on without a user making them: insurers 1 and 10, under which the
// patient pays the whole free price (1 is the free tariff, 10 the catalogue that names the
// laboratory's tests), and the supplementary insurer and subsidy 1 that mean "none". A
// database holds these rows, named, so no window opens on a code that is not there and no
// user takes "none" for a real supplementary insurer; they are never deleted.
#include "core/db/Database.h"

#include <vector>

namespace clinic::lookups {

struct FixedCode {
    QString table;
    QString codeColumn;
    QString nameColumn;
    qint64 code;
    QString name;
};

const std::vector<FixedCode>& fixedCodes();
bool isFixedCode(const QString& table, qint64 code);

// Writes each fixed row that is missing; a code a centre already uses keeps its own name.
void ensureFixedCodes(Database& db);

}  // namespace clinic::lookups
