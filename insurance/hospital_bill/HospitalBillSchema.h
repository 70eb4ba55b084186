#pragma once
// The hospital bill, its side tables of the hospital claim and the lookups the bill
// window reads.
#include "core/db/Database.h"

namespace clinic::insurance::hospital {

// Creates (or completes) every table of the hospital bill and the indexes of its searches.
void createBillTables(Database& db);

// The criteria search filters the names within an admission period on the index alone and
// reads only the bills that match: the period's index carries the names.
void nameSearchIndex(Database& db);

// The 23 yes/no boxes of a bill that a new bill starts with false.
const QStringList& billFlagColumns();

}  // namespace clinic::insurance::hospital
