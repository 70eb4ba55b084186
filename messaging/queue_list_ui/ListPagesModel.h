#pragma once
// A list of the queue window read a page at a time as the grid scrolls, so today's list or
// a search over millions of queued rows shows its first rows at once. A click on a title
// (queue list) orders the whole list by that column in the database: ascending, then
// descending; the ordered title is bold.
#include "messaging/queue_list/QueueList.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace clinic::messaging::queuelist {

class ListPagesModel : public QAbstractTableModel {
public:
    struct Column {
        QString field;
        QString title;
        bool plusFlag = false;   // a flag shown as "+" when set
    };
    ListPagesModel(Database& db, std::vector<Column> columns, QObject* parent = nullptr);

    void setQuery(const ListQuery& q);
    void reload();
    const ListQuery& query() const { return m_query; }
    bool hasQuery() const { return !m_query.table.isEmpty(); }
    qint64 total() const { return m_total; }
    const Row* row(int r) const { return r >= 0 && r < int(m_rows.size()) ? &m_rows[size_t(r)] : nullptr; }
    // Every row of the list (pages not read yet are read now): prints.
    const Rows& allRows();
    void titleClicked(int column);
    QString field(int column) const { return m_columns[size_t(column)].field; }

    int rowCount(const QModelIndex& = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    static constexpr int PageSize = 200;

private:
    Database& m_db;
    std::vector<Column> m_columns;
    ListQuery m_query;
    Rows m_rows;
    qint64 m_total = 0;
    int m_sortColumn = -1;
    bool m_ascending = true;
};

}  // namespace clinic::messaging::queuelist
