/*
 * Wraps a QTableWidget so that at most one row at a time is marked as waiting to be written. A
 * user's change to a cell marks its row; post hands that row and its original key to the callback,
 * which writes it and reports the result through setSaved. Key and version are stored as hidden
 * data on the first cell, so they stay with the row while its visible code is retyped.
 */
#include "warehouse/goods_groups_ui/EditedGrid.h"
#include "core/display/SelectGridRow.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>

namespace clinic::warehouse {

EditedGrid::EditedGrid(QTableWidget* grid, bool editable, std::function<void(int, qint64)> post)
    : m_grid(grid), m_post(std::move(post)) {
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Double-click is not among the triggers, which leaves it free for the owning window to use.
    m_grid->setEditTriggers(editable ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    QObject::connect(m_grid, &QTableWidget::itemChanged, m_grid, [this](QTableWidgetItem* item) {
        // Cells filled by the code raise the same signal as typing; m_filling keeps those changes
        // from marking the row.
        if (!m_filling) m_pendingRow = item->row();
    });
}

void EditedGrid::clear() {
    m_filling = true;
    m_grid->setRowCount(0);
    m_filling = false;
    m_pendingRow = -1;
}

void EditedGrid::appendRow(qint64 key, const QStringList& cells, qint64 version) {
    m_filling = true;
    const int r = m_grid->rowCount();
    m_grid->insertRow(r);
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        // Missing cells become empty items, so a new row started with no texts still has an item
        // in each column.
        auto* item = new QTableWidgetItem(c < cells.size() ? cells[c] : QString());
        if (c == 0) {
            item->setData(Qt::UserRole, key);
            item->setData(Qt::UserRole + 1, version);
        }
        m_grid->setItem(r, c, item);
    }
    m_filling = false;
}

// Key 0 marks the row as not stored yet, which the callback takes as an insert.
void EditedGrid::startNewRow(const QStringList& cells) {
    appendRow(0, cells);
    m_pendingRow = m_grid->rowCount() - 1;
    ui::selectGridRow(m_grid, m_pendingRow);
    m_grid->setCurrentCell(m_pendingRow, 0);
}

void EditedGrid::editCurrent() {
    if (QTableWidgetItem* i = m_grid->currentItem()) m_grid->editItem(i);
}

void EditedGrid::post() {
    if (m_pendingRow < 0) return;
    // Close an editor still open so its text is in the cell.
    if (QWidget* w = m_grid->indexWidget(m_grid->currentIndex())) emit m_grid->itemDelegate()->commitData(w);
    // Read after the commit, because the committed text can itself mark a row.
    const int row = m_pendingRow;
    m_post(row, keyOf(row));
    // Reached only when the callback returns. If it throws, the mark survives and the same row can
    // be posted again.
    m_pendingRow = -1;
}

qint64 EditedGrid::keyOf(int row) const {
    const QTableWidgetItem* i = m_grid->item(row, 0);
    // A row number without an item, such as -1 when nothing is current, gives 0, the same answer
    // as for an unsaved row.
    return i ? i->data(Qt::UserRole).toLongLong() : 0;
}

qint64 EditedGrid::versionOf(int row) const {
    const QTableWidgetItem* i = m_grid->item(row, 0);
    return i ? i->data(Qt::UserRole + 1).toLongLong() : 0;
}

void EditedGrid::setSaved(int row, qint64 key, qint64 version) {
    QTableWidgetItem* i = m_grid->item(row, 0);
    if (!i) return;
    // Changing item data raises itemChanged, which would mark the row just saved as pending again.
    m_filling = true;
    i->setData(Qt::UserRole, key);
    i->setData(Qt::UserRole + 1, version);
    m_filling = false;
}

QString EditedGrid::cell(int row, int column) const {
    const QTableWidgetItem* i = m_grid->item(row, column);
    return i ? i->text().trimmed() : QString();
}

}  // namespace clinic::warehouse
