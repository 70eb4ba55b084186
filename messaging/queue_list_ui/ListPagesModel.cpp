/*
 * Feeds a grid from a ListQuery one page at a time. setQuery and titleClicked change what is
 * listed or how it is ordered, then reload counts the rows and hands the base model a reader for
 * further pages. reach uses that paging to find a message by id.
 */
#include "messaging/queue_list_ui/ListPagesModel.h"

namespace clinic::messaging::queuelist {

namespace {
QStringList fieldsOf(const std::vector<ListPagesModel::Column>& columns) {
    QStringList out;
    for (const auto& c : columns) out << c.field;
    return out;
}
QStringList titlesOf(const std::vector<ListPagesModel::Column>& columns) {
    QStringList out;
    for (const auto& c : columns) out << c.title;
    return out;
}
}  // namespace

ListPagesModel::ListPagesModel(Database& db, std::vector<Column> columns, QObject* parent)
    : clinic::PagedListModel(fieldsOf(columns), titlesOf(columns), parent), m_db(db) {
    setPageSize(PageSize);
    for (const Column& c : columns)
        if (c.plusFlag) m_plus << c.field;
}

void ListPagesModel::setQuery(const ListQuery& q) {
    m_query = q;
    // Must come before reload, which reads the sorted column; otherwise the new list would keep
    // the old list's sort.
    setSortedColumn(-1);
    reload();
}

void ListPagesModel::reload() {
    if (!hasQuery()) {
        resetRows({});
        return;
    }
    const qint64 total = countRows(m_db, m_query);
    const QString sort = sortedColumn() >= 0 ? field(sortedColumn()) : QString();
    // The query and sort are copied into the reader, so pages fetched later belong to the list
    // that was counted here.
    resetAppending([this, q = m_query, sort, ascending = sortedAscending()](qint64 offset, int n) {
        return pageRows(m_db, q, int(offset), n, sort, ascending);
    }, total);
}

int ListPagesModel::reach(qint64 id) {
    const auto at = [this, id](size_t from) {
        for (size_t r = from; r < heldRows().size(); ++r)
            if (heldRows()[r].integer("id") == id) return int(r);
        return -1;
    };
    if (const int r = at(0); r >= 0 || !canFetchMore({})) return r;
    // One query on the id settles whether reading on can succeed, sparing a long list from being
    // read to its end for a deleted message.
    if (!hasQuery() || !listHolds(m_db, m_query, id)) return -1;
    while (canFetchMore({})) {
        // Only the rows just added are searched, since the earlier ones were already checked.
        const size_t from = heldRows().size();
        fetchMore({});
        if (const int r = at(from); r >= 0) return r;
    }
    return -1;
}

void ListPagesModel::titleClicked(int column) {
    if (column < 0 || column >= columnCount() || !sortableQueueField(field(column)) || m_query.table != "auto_sms") return;
    setSortedColumn(column, nextAscending(column));
    reload();
}

QVariant ListPagesModel::displayValue(const Row& row, int column) const {
    const QVariant v = row.value(field(column));
    // A missing or zero flag shows as an empty cell.
    if (m_plus.contains(field(column))) return v.toLongLong() != 0 ? QStringLiteral("+") : QString();
    return v.toString();
}

}  // namespace clinic::messaging::queuelist
