#pragma once
// The bill's cost grid as data: 41 printed rows, each holding some of nine columns
// F_<row>_<column>. The schema, the window, the totals and the prints are all built
// from this one table, so a row or column is described once.
#include <QList>
#include <QString>
#include <vector>

namespace clinic::insurance::hospital {

// Column kinds of the grid: 1-5 money, 6 a count, 7-9 texts of 50.
enum class CostKind { Money, Count, Text };
CostKind costKind(int column);

struct CostRow {
    int row;            // 1 ... 41
    QString title;      // the row's title on the window (empty for rows titled by their own text column)
    QList<int> columns; // the columns present, ascending
};

// Rows 1-34 are the cost lines; 35-41 the totals and shares.
constexpr int kCostLines = 34;
constexpr int kCostRows = 41;

const std::vector<CostRow>& costRows();
const CostRow& costRow(int row);

// "F_12_5"
QString costColumn(int row, int column);
// Every grid column, row by row: 238 names.
QStringList costColumns();
// Portable DDL of every grid column ("F_1_1 {MONEY}", ...).
QStringList costColumnsDdl();

// The columns the window's headings name (column k).
QString costColumnHeading(int column);

}  // namespace clinic::insurance::hospital
