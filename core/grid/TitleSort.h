#pragma once
// Sorting a list grid by a click on a column title: ascending, or descending when it is
// already ascending by that column; the sorted title is bold and the pointer over the
// titles is a hand. The rows stay the window's; the grid is redrawn by the caller.
//
// How a column's cells compare is decided once for the whole column, never from a pair of
// cells alone: PostgreSQL hands NUMERIC amounts back as doubles (whose text is "4e+05") or,
// read exactly, as strings, so what a value looks like does not tell a figure from a text.
#include "core/db/Row.h"
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

class QTableWidget;

namespace clinic::ui {

// How a title sort compares the cells of one column.
enum class TitleKind {
    Text,     // as text
    Number,   // amounts, counts and codes by value
};

// A column's kind: Number when the result's column type is a number (`columnType`; unknown
// when the result gives none), when a cell holds a number or money, or when every filled
// cell reads as a figure (amounts kept as text, typed in any digits); Text otherwise.
TitleKind titleKind(QMetaType columnType, const QVariantList& cells);
// The same for the field of rows read from a query (its type from the result's shape).
TitleKind titleKindOf(const Rows& rows, const QString& field);

// What a cell sorts by. Empty cells (NULL, then blank text) come before every filled one, as
// one group; numbers by value; texts as text; in a numeric column a text that reads as no
// figure after the figures. A descending sort reverses the whole order, so empty cells come
// last there, as the server's NULLs do in "DESC NULLS LAST".
class TitleKey {
public:
    TitleKey(const QVariant& cell, TitleKind kind);
    // <0, 0, >0 as this key sorts before, with or after `other`.
    int compare(const TitleKey& other) const;
    bool operator<(const TitleKey& other) const { return compare(other) < 0; }

private:
    enum Group { Null, Blank, Filled, Unreadable };
    Group m_group = Null;
    bool m_number = false;
    long double m_value = 0;
    QString m_text;
};

// Sorts rows by `field` as a title click does: stable, each row's key read once; the column's
// kind from the rows unless given.
void sortByTitle(Rows& rows, const QString& field, bool descending, std::optional<TitleKind> kind = std::nullopt);

// The title of `column` bold and that of `previous` (-1: none) plain again, for a grid that
// sorts itself on a title click.
void markSortedTitle(QTableWidget* grid, int previous, int column);

class TitleSort {
public:
    // fields: the row field shown in each grid column.
    TitleSort(QTableWidget* grid, QStringList fields);
    // A click on column `column`: sorts rows and marks the title.
    void clicked(int column, Rows& rows);
    // The rows read again, in the order last chosen (nothing before the first click).
    void apply(Rows& rows) const;
    int column() const { return m_column; }
    bool ascending() const { return m_ascending; }

private:
    QTableWidget* m_grid;
    QStringList m_fields;
    int m_column = -1;
    bool m_ascending = true;
};

}  // namespace clinic::ui
