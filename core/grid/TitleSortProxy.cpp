#include "core/grid/TitleSortProxy.h"
#include "core/grid/PagedListModel.h"

#include <QHeaderView>
#include <QSqlField>
#include <QTableView>

namespace clinic::ui {

TitleSortProxy::TitleSortProxy(PagedListModel* list, QTableView* view) : QSortFilterProxyModel(view), m_list(list) {
    // Rows read anew may make a column's kind another (the first amounts of an empty list);
    // told before the proxy sorts again on the same signals.
    auto forget = [this] { m_kindColumn = -1; };
    connect(list, &QAbstractItemModel::modelReset, this, forget);
    connect(list, &QAbstractItemModel::rowsInserted, this, forget);
    connect(list, &QAbstractItemModel::dataChanged, this, forget);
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

TitleKind TitleSortProxy::kindOf(int column) const {
    if (column == m_kindColumn) return m_kind;
    const QString field = m_list->field(column);
    TitleKind kind = TitleKind::Number;
    if (!m_list->isMoneyColumn(field)) {
        QMetaType type;
        QVariantList cells;
        const int n = m_list->rowCount();
        cells.reserve(n);
        for (int r = 0; r < n; ++r) cells << m_list->index(r, column).data(Qt::EditRole);
        if (n > 0) {
            const Row first = m_list->row(0);
            if (const int at = first.indexOf(field); at >= 0) type = first.record().field(at).metaType();
        }
        kind = titleKind(type, cells);
    }
    m_kindColumn = column;
    m_kind = kind;
    return kind;
}

bool TitleSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const TitleKind kind = kindOf(left.column());
    const int c = TitleKey(left.data(Qt::EditRole), kind).compare(TitleKey(right.data(Qt::EditRole), kind));
    if (c != 0) return c < 0;
    // Equal cells keep the list's own order in either direction (a descending sort asks with
    // the two turned round), as a statement ordered by the title and then the list's order.
    return sortOrder() == Qt::AscendingOrder ? left.row() < right.row() : left.row() > right.row();
}

}  // namespace clinic::ui
