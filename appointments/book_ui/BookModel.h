#pragma once
// The slot grid's rows: the book's list in grid order, read-only. Flags show "+" (the
// waiting and cancelled flags as true/false); a cancelled copy is drawn on silver and a
// waiting booking on the highlight colour, which wins when both are set.
#include "appointments/book/BookList.h"

#include <QAbstractTableModel>

namespace clinic::appointments {

struct BookColumn {
    const char* name;
    QString caption;
};
// The grid's columns in order, with their captions.
const std::vector<BookColumn>& bookColumns();

class BookModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(std::vector<BookRow> rows);
    const std::vector<BookRow>& rows() const { return m_rows; }
    std::vector<BookRow>& rows() { return m_rows; }
    const BookRow* at(int row) const { return row >= 0 && row < int(m_rows.size()) ? &m_rows[row] : nullptr; }
    int rowOfId(qint64 id) const;
    // Sorts by the column: ascending, or descending when already ascending by it.
    void sortByColumn(int column);
    int sortedColumn() const { return m_sortColumn; }

    int rowCount(const QModelIndex& = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(bookColumns().size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    std::vector<BookRow> m_rows;
    int m_sortColumn = -1;
    bool m_descending = false;
};

}  // namespace clinic::appointments
