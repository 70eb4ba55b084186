#pragma once
// A list of the queue window read a page at a time as the grid scrolls, so today's list or
// a search over millions of queued rows shows its first rows at once. A click on a title
// (queue list) orders the whole list by that column in the database: ascending, then
// descending; the ordered title is bold.
#include "core/grid/PagedListModel.h"
#include "messaging/queue_list/QueueList.h"

#include <QSet>
#include <QStringList>

namespace clinic::messaging::queuelist {

class ListPagesModel : public clinic::PagedListModel {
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
    qint64 total() const { return count(); }
    const Row* row(int r) const { return r >= 0 && r < int(heldRows().size()) ? &heldRows()[size_t(r)] : nullptr; }
    // The row of a message by its id, reading on until it comes; -1 when the list does not
    // hold it (then nothing more is read).
    int reach(qint64 id);
    void titleClicked(int column);

    static constexpr int PageSize = 200;

protected:
    QVariant displayValue(const Row& row, int column) const override;

private:
    Database& m_db;
    QSet<QString> m_plus;
    ListQuery m_query;
};

}  // namespace clinic::messaging::queuelist
