#pragma once
// The rows of the registry's listed patients, in the list's order, with the columns a tool
// needs. The list may hold every patient of the centre, so the codes are read in slices
// that stay within both engines' limits on bound values.
#include "core/db/Row.h"
#include <QStringList>
#include <vector>

namespace clinic {
class Database;
}

namespace clinic::patients {

// No columns: every column of bimaran.
Rows listedPatients(Database& db, const std::vector<qint64>& codes, const QStringList& columns);

}  // namespace clinic::patients
