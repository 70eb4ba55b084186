#pragma once
// Sorting a list view by a click on a column title, over the list's own model: ascending,
// or descending when it is already ascending by that column; the sorted title is bold and
// the pointer over the titles is a hand. The rows are compared by their values as read
// (amounts and codes by value, the rest as text, empty cells first ascending and last
// descending), as the widget grids sort theirs.
#include "core/grid/TitleSort.h"
#include <QSortFilterProxyModel>

class QTableView;

namespace clinic {
class PagedListModel;

namespace ui {

class TitleSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // The list shows `list` through this proxy; a click on one of its titles sorts it.
    TitleSortProxy(PagedListModel* list, QTableView* view);

    // A click on column `column`: sorts the rows and marks the title.
    void clicked(int column);
    // The row of the list model a row of the view stands for; -1 for none.
    int listRow(int viewRow) const;
    // The row of the view showing a row of the list model; -1 for none.
    int viewRow(int listRow) const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // How the column's cells compare: money columns, the result's column type, the cells.
    TitleKind kindOf(int column) const;

    PagedListModel* m_list;
    // The kind of the column last sorted, until the list's rows change.
    mutable int m_kindColumn = -1;
    mutable TitleKind m_kind = TitleKind::Text;
};

}  // namespace ui
}  // namespace clinic
