#pragma once
// Where a value or a column lives in the database: the support staff's search of all tables.
// Table and column names come only from the engine's catalogue (quoted); the typed text is
// always a bound value. Each table is read once for all its columns; a matching column is
// reported once, with one sample value (its least matching value).
#include "core/db/Database.h"
#include "core/export/DataTable.h"

#include <QString>
#include <functional>
#include <vector>

namespace clinic::tablesearch {

struct ValueMatch {
    QString table;
    QString column;
    QString sample;   // the least matching value's plain text
};

// Told after each table with (tables done, tables in all); returning false stops the search
// before the next table.
using Progress = std::function<bool(int done, int total)>;

struct ValueSearchResult {
    std::vector<ValueMatch> matches;
    bool cancelled = false;
};

// Text columns: contains the text (case-insensitively; % and _ are plain characters).
// Number columns: equal to it, only when the text is a number ("12", "-3.5"; Persian digits
// read as Latin). Dates and pictures are not searched.
ValueSearchResult searchValue(Database& db, const QString& text, const Progress& progress = {});

// The typed text as a number's plain text ("12.50" stays "12.50"), empty when it is none.
QString numberText(const QString& text);

struct NameMatch {
    QString table;
    QString column;
    QString type;
};

// Columns whose name contains `name` (case-insensitively), limited to a type and a table
// (whole names, case-insensitively) when those are given.
std::vector<NameMatch> searchName(Database& db, const QString& name, const QString& type = {},
                                  const QString& table = {});

// The grids' rows: value search "ColumnName" (table.column) and "ColumnValue"; name search
// "TableName", "ColumnName" and "DataType".
DataTable valueTable(const std::vector<ValueMatch>& matches);
DataTable nameTable(const std::vector<NameMatch>& matches);

}  // namespace clinic::tablesearch
