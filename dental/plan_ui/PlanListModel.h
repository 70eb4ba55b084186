#pragma once
// The plan's list: the lines read once, shown read-only in the window's column order; flags
// as "+", amounts through Money, ticked lines on yellow. A title click sorts the rows read,
// ascending, then descending on a second click; the sorted title is bold.
#include "core/db/Row.h"
#include <QAbstractTableModel>

namespace clinic::dental {

class PlanListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PlanListModel(QObject* parent = nullptr);
    void setRows(Rows rows);
    const Rows& rows() const { return m_rows; }
    const Row& rowAt(int r) const { return m_rows[size_t(r)]; }
    int rowOfCode(qint64 code) const;
    int columnOf(const QString& field) const;
    QString fieldAt(int column) const { return m_columns[size_t(column)].field; }
    void sortByColumn(int column);
    // The title sort's field (empty for none) and direction.
    QString sortedField() const { return m_sorted >= 0 ? m_columns[size_t(m_sorted)].field : QString(); }
    bool sortedDescending() const { return m_descending; }
    // The same list read again: the title sort it had stays.
    void reloadRows(Rows rows);

    int rowCount(const QModelIndex& = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    void applySort();
    struct Col { QString field, title; };
    std::vector<Col> m_columns;
    Rows m_rows;
    int m_sorted = -1;
    bool m_descending = false;
};

}  // namespace clinic::dental
