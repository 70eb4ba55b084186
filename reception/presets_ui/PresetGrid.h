#pragma once
// The two preset windows edit their table in a grid: cells hold the stored values, only
// the columns the user may type in are editable, and the bold font marks the key grid.
#include <QTableWidget>
#include <QVariant>

namespace clinic::reception::presets {

inline void setGridCell(QTableWidget* g, int row, int column, const QVariant& value, bool editable) {
    auto* item = new QTableWidgetItem(value.toString());
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable) f |= Qt::ItemIsEditable;
    item->setFlags(f);
    g->setItem(row, column, item);
}

// Whole rows, one at a time; the caller decides which keys start editing.
QTableWidget* presetGrid(const QString& objectName, const QStringList& titles, QWidget* parent = nullptr);

}  // namespace clinic::reception::presets
