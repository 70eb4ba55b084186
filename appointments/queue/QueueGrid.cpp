/*
 * Builds a read-only table that selects whole rows, one at a time, and fills its cells with
 * coloured text. The grid starts without rows, so a caller sets the row count before writing
 * cells.
 */
#include "appointments/queue/QueueGrid.h"

#include <QHeaderView>

namespace clinic::appointments::queue {

QTableWidget* turnGrid(const QString& objectName, const QStringList& titles) {
    auto* g = new QTableWidget(0, int(titles.size()));
    g->setObjectName(objectName);
    g->setHorizontalHeaderLabels(titles);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    return g;
}

// setItem hands the new item to the grid, which deletes the one it replaces, so a cell can be
// rewritten at will.
void setCell(QTableWidget* grid, int row, int column, const QString& text, const QColor& background, bool centred) {
    auto* it = new QTableWidgetItem(text);
    it->setBackground(background);
    it->setForeground(Qt::black);
    if (centred) it->setTextAlignment(Qt::AlignCenter);
    grid->setItem(row, column, it);
}

}  // namespace clinic::appointments::queue
