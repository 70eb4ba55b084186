/*
 * Makes the turn grid from the shared list grid and writes its coloured cells.
 */
#include "appointments/queue_ui/QueueGrid.h"

#include "core/display/ListGrid.h"
#include <QHeaderView>

namespace clinic::appointments::queue {

QTableWidget* turnGrid(const QString& objectName, const QStringList& titles) {
    return ui::listGrid(objectName, titles, false);
}

// Each call puts in a new item; the grid owns it and deletes the one it replaces.
void setCell(QTableWidget* grid, int row, int column, const QString& text, const QColor& background, bool centred) {
    auto* it = new QTableWidgetItem(text);
    it->setBackground(background);
    it->setForeground(Qt::black);
    if (centred) it->setTextAlignment(Qt::AlignCenter);
    grid->setItem(row, column, it);
}

}  // namespace clinic::appointments::queue
