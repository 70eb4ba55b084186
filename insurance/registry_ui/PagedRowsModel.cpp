#include "insurance/registry_ui/PagedRowsModel.h"

#include "core/money/Money.h"

#include <QFont>

namespace clinic::insurance::registry {

namespace {
// Enough pages for a few screens either way of where the user scrolls; more are read again.
constexpr int kKeptPages = 64;
}

PagedRowsModel::PagedRowsModel(QStringList columns, QStringList captions, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_captions(std::move(captions)) {}

void PagedRowsModel::reset(qint64 count, Loader load) {
    beginResetModel();
    m_count = count;
    m_load = std::move(load);
    m_pages.clear();
    m_editing = false;
    endResetModel();
}

void PagedRowsModel::refresh(qint64 count) {
    beginResetModel();
    m_count = count;
    m_pages.clear();
    endResetModel();
}

const Rows& PagedRowsModel::page(qint64 index) const {
    auto it = m_pages.find(index);
    if (it != m_pages.end()) return *it;
    if (m_pages.size() >= kKeptPages) m_pages.clear();
    return *m_pages.insert(index, m_load ? m_load(index * PageSize, PageSize) : Rows{});
}

Row PagedRowsModel::row(int r) const {
    if (r < 0 || r >= m_count) return {};
    const Rows& p = page(r / PageSize);
    const int at = r % PageSize;
    return at < int(p.size()) ? p[at] : Row{};
}

int PagedRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(std::min<qint64>(m_count, std::numeric_limits<int>::max()));
}

int PagedRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant PagedRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QString& column = m_columns[index.column()];
    const QVariant v = row(index.row()).value(column);
    if (role == Qt::EditRole) return v;
    if (v.isNull()) return {};
    if (m_money.contains(column)) return Money::fromVariant(v).toDisplayText();
    if (m_flags.contains(column)) return v.toLongLong() != 0 ? QStringLiteral("+") : QString();
    if (column == QLatin1String("shomare_safeh_noskheh")) return QStringLiteral("%1").arg(v.toLongLong(), 2, 10, QChar('0'));
    return v;
}

QVariant PagedRowsModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= m_columns.size()) return QAbstractTableModel::headerData(section, o, role);
    if (role == Qt::DisplayRole) return m_captions.value(section, m_columns[section]);
    if (role == Qt::FontRole && section == m_sorted) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

Qt::ItemFlags PagedRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editing && m_canEdit && m_canEdit(m_columns[index.column()])) f |= Qt::ItemIsEditable;
    return f;
}

bool PagedRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !m_save) return false;
    const QString& column = m_columns[index.column()];
    // The value goes as typed: the saver reads it into its column's form and refuses letters.
    m_save(row(index.row()), column, value);
    // The page is read again, so the grid shows what the database holds.
    m_pages.remove(index.row() / PageSize);
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

void PagedRowsModel::setEditor(std::function<bool(const QString&)> canEdit, Saver save) {
    m_canEdit = std::move(canEdit);
    m_save = std::move(save);
}

void PagedRowsModel::setSortedColumn(int column) {
    m_sorted = column;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

}  // namespace clinic::insurance::registry
