/*
 * Sets up the read-only table shared by the lists and fills it either afresh or by adding rows
 * below those shown, so callers can match a grid row to their own data by its index.
 */
#include "accounts/statements_ui/ListGrid.h"
#include <QHeaderView>
#include <QTableWidget>

namespace clinic::accounts::ui {

QTableWidget* makeListGrid(QWidget* parent, const QString& objectName, const QStringList& titles) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(objectName);
    g->setColumnCount(int(titles.size()));
    g->setHorizontalHeaderLabels(titles);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void appendListGrid(QTableWidget* grid, const std::vector<QStringList>& rows, const QList<int>& moneyColumns) {
    const int first = grid->rowCount();
    // The rows must exist before setItem is called, and the grid then owns the items. With 200
    // rows shown and 3 added, the new ones take indexes 200 to 202.
    grid->setRowCount(first + int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[size_t(r)].size()) && c < grid->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(rows[size_t(r)][c]);
            if (moneyColumns.contains(c)) item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grid->setItem(first + r, c, item);
        }
}

void fillListGrid(QTableWidget* grid, const std::vector<QStringList>& rows, const QList<int>& moneyColumns) {
    grid->clearContents();
    // Brings the row count to 0 so that the append starts at the top.
    grid->setRowCount(0);
    appendListGrid(grid, rows, moneyColumns);
    // Makes the first row current, so a key pressed at once has a row to act on.
    if (!rows.empty()) grid->setCurrentCell(0, 0);
}

int currentListRow(const QTableWidget* grid) {
    const int r = grid->currentRow();
    return r >= 0 && r < grid->rowCount() ? r : -1;
}

}  // namespace clinic::accounts::ui
