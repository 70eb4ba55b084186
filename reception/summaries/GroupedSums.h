#pragma once
// Grouped money sums over the visit lines of a filter for groupings the template summaries
// do not publish (a doctor's services, the months): one statement, every amount summed in
// whole ten-thousandths so that both engines give the same digits, lookup names joined.
#include "core/export/DataTable.h"
#include "reception/visit/VisitListQuery.h"

namespace clinic {
class Database;
}

namespace clinic::reception::summaries {

struct NameJoin {
    QString table;   // lookup table
    QString key;     // its code column, equal to the grouped column of the same name
    QString name;    // its name column, published under the same name
};

struct Grouping {
    QStringList keys;          // morajeat columns grouped on, in order
    QStringList amounts;       // r_<amount> summed as s_<amount>
    bool lines = false;        // tedad: number of service lines (payment lines are no visit)
    bool services = false;     // tedad_darman: services performed
    QList<NameJoin> names;
};

// The groups in key order (a missing code first on both engines); a lookup table that does
// not exist leaves its names empty.
DataTable groupedSums(Database& db, const Conditions& filter, const Grouping& g);

// The rows of t ordered by one field (money exactly, numbers as numbers), ties kept in place.
DataTable sortedBy(const DataTable& t, const QString& field, bool descending = false);

}  // namespace clinic::reception::summaries
