#pragma once
// Sorting a list grid by a click on a column title: ascending, or descending when it is
// already ascending by that column; the sorted title is bold and the pointer over the
// titles is a hand. The rows stay the window's; the grid is redrawn by the caller.
#include "core/db/Row.h"
#include <QString>
#include <QStringList>

class QTableWidget;

namespace clinic::ui {

// The order of a title click: numbers (amounts, codes) by value, everything else as text.
bool titleLess(const QVariant& a, const QVariant& b);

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
