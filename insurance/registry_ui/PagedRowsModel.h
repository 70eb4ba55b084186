#pragma once
// A read-mostly table model over a query that may match millions of rows: it knows the row
// count and reads the rows a page at a time, only the pages the view asks for. The registry's
// sheet list and line list both stand on it.
#include "core/db/Database.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>

namespace clinic::insurance::registry {

class PagedRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Loader = std::function<Rows(qint64 offset, int limit)>;
    // Writes an edited cell of a row; throws to refuse it.
    using Saver = std::function<void(const Row& row, const QString& column, const QVariant& value)>;

    PagedRowsModel(QStringList columns, QStringList captions, QObject* parent = nullptr);

    // A new query: `count` rows read through `load`.
    void reset(qint64 count, Loader load);
    // The same query read again (an edit or delete changed rows).
    void refresh(qint64 count);

    QStringList columns() const { return m_columns; }
    int columnOf(const QString& name) const { return int(m_columns.indexOf(name)); }
    Row row(int r) const;
    qint64 count() const { return m_count; }

    void setMoneyColumns(const QSet<QString>& columns) { m_money = columns; }
    void setFlagColumns(const QSet<QString>& columns) { m_flags = columns; }
    // Editing: only while editable and for the columns `canEdit` allows.
    void setEditing(bool on) { m_editing = on; }
    bool editing() const { return m_editing; }
    void setEditor(std::function<bool(const QString&)> canEdit, Saver save);
    // The title shown bold (the column the list is sorted on), -1 for none.
    void setSortedColumn(int column);
    int sortedColumn() const { return m_sorted; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    static constexpr int PageSize = 200;

private:
    const Rows& page(qint64 index) const;

    QStringList m_columns, m_captions;
    QSet<QString> m_money, m_flags;
    qint64 m_count = 0;
    Loader m_load;
    mutable QHash<qint64, Rows> m_pages;
    bool m_editing = false;
    std::function<bool(const QString&)> m_canEdit;
    Saver m_save;
    int m_sorted = -1;
};

}  // namespace clinic::insurance::registry
