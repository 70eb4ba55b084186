#pragma once
// The period a summary statement covers: from- and to-date, and a shift and a user that
// narrow it when not 0. The menu items take them from the last search's report parameters;
// the statements add their own conditions and never touch the search's filter.
#include "core/export/DataTable.h"
#include "reception/visit/VisitListQuery.h"

#include <functional>

namespace clinic {
class Database;
}
namespace clinic::reception::search {
struct ReportFilter;
}

namespace clinic::reception::statements {

struct Period {
    QString from, to;   // "yyyy/mm/dd"
    qint64 shift = 0;   // 0: every shift
    qint64 user = 0;    // 0: every user
};

// The last search's from- and to-date, shift and user.
Period searchPeriod(const search::ReportFilter& filter);

// "<alias>.tarikh BETWEEN ? AND ?" and the shift and user conditions on that table's own
// code_shift and code_user_insert, with their values bound.
Conditions periodLines(const Period& p, const QString& alias = QStringLiteral("m"));

// "CAST(g.a AS VARCHAR(40)) AS a, ..." for an outer query over grouped exact sums.
QString sumsAsText(const QStringList& names);

// Runs a statement whose money columns are exact sums and reads its rows under the given
// field names, by position, the sums turned into money.
DataTable exactRows(Database& db, const QString& sql, const QVariantList& params, const QStringList& fields,
                    const QStringList& money);

// The table's rows in the order less gives (by row index), stable, money fields kept.
DataTable sortedRows(const DataTable& t, const std::function<bool(int, int)>& less);

// "(SELECT <column> FROM <table> WHERE <key>=<outerKey>) AS <as>": a lookup's name for a
// grouped row, or NULL when this database lacks the table or the column.
QString lookupName(Database& db, const QString& table, const QString& column, const QString& key,
                   const QString& outerKey, const QString& as);

}  // namespace clinic::reception::statements
