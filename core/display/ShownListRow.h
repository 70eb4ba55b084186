#pragma once
// Puts a grid on the row a ShownList landed on: that row current and selected (also in a
// right-to-left view not laid out yet), or for -1 no current row and nothing selected, so no
// command falls back to the first row.
#include "core/display/SelectGridRow.h"

namespace clinic::ui {
inline void showListRow(QAbstractItemView* view, int row) {
    if (row >= 0 && view->model()->index(row, 0).isValid()) return selectGridRow(view, row);
    view->selectionModel()->clear();
}
}  // namespace clinic::ui
