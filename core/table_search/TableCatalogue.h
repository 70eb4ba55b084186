#pragma once
// The database's own list of its tables and their columns, read from the engine's catalogue
// (SQLite: sqlite_master and pragma_table_info; PostgreSQL: information_schema of the
// current schema). Names are kept exactly as the catalogue spells them, so that a quoted
// identifier reaches the same table on PostgreSQL, which folds unquoted names to lower case.
#include "core/db/QuotedName.h"
#include "core/db/Database.h"

#include <QString>
#include <vector>

namespace clinic::tablesearch {

enum class ColumnKind { Text, Number, Other };

struct CatalogueColumn {
    QString name;
    QString type;   // the declared type as the catalogue gives it
    ColumnKind kind = ColumnKind::Other;
};

struct CatalogueTable {
    QString name;
    std::vector<CatalogueColumn> columns;
};

// Every base table (views and the engine's own tables left out), by name, columns in their order.
std::vector<CatalogueTable> readCatalogue(Database& db);

// What a declared type holds: text, a number, or something else (dates, pictures).
ColumnKind kindOf(Engine engine, const QString& declaredType);

// A name from the catalogue as a quoted identifier: the one quoter of core/db.
using clinic::quoteIdentifier;

}  // namespace clinic::tablesearch
