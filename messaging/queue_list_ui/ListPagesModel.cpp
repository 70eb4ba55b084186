#include "messaging/queue_list_ui/ListPagesModel.h"

#include <QFont>

namespace clinic::messaging::queuelist {

ListPagesModel::ListPagesModel(Database& db, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_db(db), m_columns(std::move(columns)) {}

void ListPagesModel::setQuery(const ListQuery& q) {
    m_query = q;
    m_sortColumn = -1;
    m_ascending = true;
    reload();
}

void ListPagesModel::reload() {
    beginResetModel();
    m_rows.clear();
    m_total = 0;
    if (hasQuery()) {
        m_total = countRows(m_db, m_query);
        const QString sort = m_sortColumn >= 0 ? field(m_sortColumn) : QString();
        m_rows = pageRows(m_db, m_query, 0, PageSize, sort, m_ascending);
    }
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

const Rows& ListPagesModel::allRows() {
    while (canFetchMore({})) fetchMore({});
    return m_rows;
}

bool ListPagesModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && hasQuery() && qint64(m_rows.size()) < m_total;
}

void ListPagesModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    const QString sort = m_sortColumn >= 0 ? field(m_sortColumn) : QString();
    Rows more = pageRows(m_db, m_query, int(m_rows.size()), PageSize, sort, m_ascending);
    if (more.empty()) {
        m_total = qint64(m_rows.size());
        return;
    }
    beginInsertRows({}, rowCount(), rowCount() + int(more.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    endInsertRows();
}

void ListPagesModel::titleClicked(int column) {
    if (column < 0 || column >= columnCount() || !sortableQueueField(field(column)) || m_query.table != "auto_sms") return;
    m_ascending = !(column == m_sortColumn && m_ascending);
    m_sortColumn = column;
    reload();
}

QVariant ListPagesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) return {};
    const Column& c = m_columns[size_t(index.column())];
    const QVariant v = m_rows[size_t(index.row())].value(c.field);
    if (c.plusFlag) return v.toLongLong() != 0 ? QStringLiteral("+") : QString();
    return v.toString();
}

QVariant ListPagesModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return m_columns[size_t(section)].title;
    if (role == Qt::FontRole && section == m_sortColumn) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

}  // namespace clinic::messaging::queuelist
