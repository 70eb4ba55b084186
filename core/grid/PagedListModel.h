#pragma once
// A read-mostly list model over a query that may match millions of rows, read a page at a
// time so a list of years of data shows its first rows at once. Two ways of reading:
//  - the count is known (reset): only the pages the view looks at are read, and pages far
//    from where the user is are forgotten and read again when needed;
//  - the rows are appended as the view scrolls to the end (resetAppending): for queries
//    whose count costs as much as the rows, or cursors that carry a running figure on.
// A fixed set of rows already read (resetRows) is shown the same way.
// Money columns show as money, flag columns as "+", the title of the column the list is
// sorted on is bold; cells may be edited through a saver that writes them.
#include "core/db/Row.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>

namespace clinic {

class PagedListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Rows [offset, offset + limit) of the list; fewer at its end.
    using Loader = std::function<Rows(qint64 offset, int limit)>;
    // Writes an edited cell of a row; throws to refuse it.
    using Saver = std::function<void(const Row& row, const QString& column, const QVariant& value)>;

    PagedListModel(QStringList columns, QStringList captions, QObject* parent = nullptr);

    void setPageSize(int rows) { m_pageSize = std::max(1, rows); }
    int pageSize() const { return m_pageSize; }

    // A new query of `count` rows read through `load`, page by page where the view looks.
    void reset(qint64 count, Loader load);
    // The same query read again (an edit or delete changed rows): the view keeps its place.
    void refresh(qint64 count);
    // A new query whose rows are appended a page at a time as the view scrolls to the end.
    // The end is a short page, `total` rows when it is known (>= 0), or `atEnd` saying so.
    void resetAppending(Loader load, qint64 total = -1, std::function<bool()> atEnd = {});
    // A fixed set of rows already read.
    void resetRows(Rows rows);

    QStringList columns() const { return m_columns; }
    int columnOf(const QString& name) const { return int(m_columns.indexOf(name)); }
    // The field a column shows; empty outside the columns.
    QString field(int column) const { return m_columns.value(column); }
    Row row(int r) const;
    // Rows of the list: the count known, or when appending without one the rows read so far.
    qint64 count() const;
    // Appended or fixed lists: the rows read so far, in the list's order.
    const Rows& heldRows() const { return m_held; }
    // Every row of the list (pages not read yet are read now): prints, exports, sorting.
    const Rows& allRows();

    void setMoneyColumns(const QSet<QString>& columns) { m_money = columns; }
    bool isMoneyColumn(const QString& name) const { return m_money.contains(name); }
    void setFlagColumns(const QSet<QString>& columns) { m_flags = columns; }
    // Editing: only while editable and for the columns `canEdit` allows.
    void setEditing(bool on) { m_editing = on; }
    bool editing() const { return m_editing; }
    void setEditor(std::function<bool(const QString&)> canEdit, Saver save);
    // The title shown bold (the column the list is sorted on), -1 for none.
    void setSortedColumn(int column, bool ascending = true);
    int sortedColumn() const { return m_sorted; }
    bool sortedAscending() const { return m_ascending; }
    // A click on a title sorts ascending, or descending when it is already ascending.
    bool nextAscending(int column) const { return !(column == m_sorted && m_ascending); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    static constexpr int PageSize = 200;

protected:
    // What a cell shows; the default reads money, flag and plain columns.
    virtual QVariant displayValue(const Row& row, int column) const;
    // Appended or fixed lists: the rows to change in place (a renamed code); no signal.
    Rows& heldRowsForChange() { return m_held; }
    // Appended or fixed lists: sorts the rows read so far by a key read once per row,
    // stable; the view is reset.
    void sortHeld(const std::function<QVariant(const Row&)>& key,
                  const std::function<bool(const QVariant&, const QVariant&)>& less, bool ascending);

private:
    enum class Mode { Counted, Appending };
    const Rows& page(qint64 index) const;

    QStringList m_columns, m_captions;
    QSet<QString> m_money, m_flags;
    int m_pageSize = PageSize;
    Mode m_mode = Mode::Appending;
    // Counted: the count and the pages read, by page number.
    qint64 m_count = 0;
    mutable QHash<qint64, Rows> m_pages;
    Loader m_load;
    // Appending and fixed: the rows read so far and how the list ends.
    Rows m_held;
    qint64 m_total = -1;
    bool m_more = false;
    std::function<bool()> m_atEnd;
    Rows m_all;   // counted lists' allRows()
    bool m_editing = false;
    std::function<bool(const QString&)> m_canEdit;
    Saver m_save;
    int m_sorted = -1;
    bool m_ascending = true;
};

}  // namespace clinic
