#pragma once
// The desk's list of visit lines: rows read once by the list statement, shown read-only;
// amounts through Money's display text.
#include "core/db/Database.h"
#include <QAbstractTableModel>

namespace clinic::reception::admission {

class VisitListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit VisitListModel(QObject* parent = nullptr);
    // What the list reads of a line: the fields it shows and those the desk acts on (the code,
    // the patient, the version the user saw). The form re-reads a chosen line by its code.
    QStringList fields() const;
    void setRows(Rows rows);
    const Row& rowAt(int r) const { return m_rows[size_t(r)]; }
    int rowOfCode(qint64 code) const;
    int rowCount(const QModelIndex& = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // Column position by field name (the settings hide some columns).
    int columnOf(const QString& field) const;
    QString fieldAt(int column) const { return m_columns[size_t(column)].field; }
    // A title click: the rows already read sorted by that column, ascending, or descending
    // when they already are ascending by it; the sorted column's title is bold.
    void sortByColumn(int column);

private:
    struct Col { QString field, title; bool money; };
    std::vector<Col> m_columns;
    Rows m_rows;
    int m_sorted = -1;
    bool m_descending = false;
};

}  // namespace clinic::reception::admission
