#pragma once
// The register's grid over the listed orders: the columns by name, sorted in place.
#include "core/db/Row.h"
#include <QAbstractTableModel>
#include <QStringList>

namespace clinic::dental {

class LabOrderListModel : public QAbstractTableModel {
public:
    LabOrderListModel(QStringList columns, QObject* parent = nullptr);
    void setRows(Rows rows);
    const Rows& rows() const { return m_rows; }
    const QStringList& columns() const { return m_columns; }
    // Sorts in place; the sorted column's title turns bold.
    void sortBy(int column, bool ascending);
    int sortedColumn() const { return m_sorted; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QStringList m_columns;
    QStringList m_titles;
    Rows m_rows;
    int m_sorted = -1;
};

}  // namespace clinic::dental
