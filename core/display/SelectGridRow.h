#pragma once
// Makes a grid row current and selected, also while the window is not laid out yet (a
// right-to-left view selects nothing through selectRow() before it has a width).
#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace clinic::ui {
inline void selectGridRow(QAbstractItemView* view, int row) {
    const QModelIndex i = view->model()->index(row, 0);
    if (i.isValid())
        view->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
}  // namespace clinic::ui
