#include "core/grid/TitleSortProxy.h"
#include "core/grid/PagedListModel.h"
#include "core/grid/TitleSort.h"

#include <QHeaderView>
#include <QTableView>

namespace clinic::ui {

TitleSortProxy::TitleSortProxy(PagedListModel* list, QTableView* view) : QSortFilterProxyModel(view), m_list(list) {
    setSourceModel(list);
    setSortRole(Qt::EditRole);
    view->setModel(this);
    QHeaderView* titles = view->horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setCursor(Qt::PointingHandCursor);
    // Only the sorted title is bold: the selected row must not embolden every title.
    titles->setHighlightSections(false);
}

void TitleSortProxy::clicked(int column) {
    if (column < 0 || column >= m_list->columnCount()) return;
    const bool ascending = m_list->nextAscending(column);
    m_list->setSortedColumn(column, ascending);
    sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int TitleSortProxy::listRow(int viewRow) const {
    const QModelIndex i = mapToSource(index(viewRow, 0));
    return i.isValid() ? i.row() : -1;
}

int TitleSortProxy::viewRow(int listRow) const {
    const QModelIndex i = mapFromSource(m_list->index(listRow, 0));
    return i.isValid() ? i.row() : -1;
}

bool TitleSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    return titleLess(left.data(Qt::EditRole), right.data(Qt::EditRole));
}

}  // namespace clinic::ui
