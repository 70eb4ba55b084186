/*
 * Feeds a table view from a loader, a page at a time. A counted list announces its full length at
 * once, and data() reads the page of whatever row is asked for into a cache. An appending list
 * keeps its rows in one growing vector that fetchMore extends, and a fixed set is the same mode
 * with nothing more to fetch. The reset methods choose the mode and turn editing off; a loader
 * that throws passes its exception on to the caller.
 */
#include "core/grid/PagedListModel.h"

#include "core/money/Money.h"

#include <QFont>
#include <algorithm>
#include <limits>

namespace clinic {

namespace {
// Enough pages for a few screens either way of where the user scrolls; more are read again.
constexpr int kKeptPages = 64;
}

PagedListModel::PagedListModel(QStringList columns, QStringList captions, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_captions(std::move(captions)) {}

// Nothing is read here: the view's first request for a cell loads its page.
void PagedListModel::reset(qint64 count, Loader load) {
    beginResetModel();
    m_mode = Mode::Counted;
    m_count = count;
    m_load = std::move(load);
    m_pages.clear();
    m_held.clear();
    m_all.clear();
    m_more = false;
    m_editing = false;
    endResetModel();
}

void PagedListModel::refresh(qint64 count) {
    if (m_mode != Mode::Counted) return;
    m_pages.clear();
    m_all.clear();
    // Rows come and go at the end, so the view's current row and scroll place stay.
    const qint64 before = m_count;
    // From 500 rows to 498, rows 498 and 499 are removed; from 500 to 503, rows 500 to 502 are
    // inserted.
    if (count < before) {
        beginRemoveRows({}, int(count), int(before - 1));
        m_count = count;
        endRemoveRows();
    } else if (count > before) {
        beginInsertRows({}, int(before), int(count - 1));
        m_count = count;
        endInsertRows();
    }
    // A change can lie in any row and not just at the end, so the whole range is announced. An
    // empty list has no valid corner cells to name.
    if (m_count > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void PagedListModel::resetAppending(Loader load, qint64 total, std::function<bool()> atEnd) {
    beginResetModel();
    m_mode = Mode::Appending;
    m_load = std::move(load);
    m_atEnd = std::move(atEnd);
    m_total = total;
    m_count = 0;
    m_pages.clear();
    m_all.clear();
    m_held.clear();
    m_editing = false;
    // A total of 0, or an end already reached, means the loader is not called at all; -1 stands
    // for an unknown total and still reads.
    m_more = m_load && total != 0 && !(m_atEnd && m_atEnd());
    // The first page at once, so the list shows its rows before any scrolling.
    if (m_more) {
        try {
            Rows first = m_load(0, m_pageSize);
            // With pages of 200 and no total, 200 rows mean there may be more and 150 mean the
            // end; with a total of 450, 200 rows leave more to read. The end is asked about after
            // the load, so the answer can take in the rows just read.
            m_more = !first.empty() && (m_total >= 0 ? qint64(first.size()) < m_total : int(first.size()) == m_pageSize) &&
                     !(m_atEnd && m_atEnd());
            // An empty first page overrules the total given, or count() would report rows that do
            // not exist.
            if (first.empty() && m_total > 0) m_total = 0;
            m_held = std::move(first);
        } catch (...) {
            m_more = false;
            // The reset must be closed before the exception goes on, or attached views would stay
            // in the middle of it; the list is then empty.
            endResetModel();
            throw;
        }
    }
    endResetModel();
}

void PagedListModel::resetRows(Rows rows) {
    beginResetModel();
    m_mode = Mode::Appending;
    m_load = nullptr;
    m_atEnd = nullptr;
    // With no total, count() falls back to the number of rows held.
    m_total = -1;
    m_count = 0;
    m_pages.clear();
    m_all.clear();
    m_held = std::move(rows);
    m_more = false;
    m_editing = false;
    endResetModel();
}

// The reference lasts only until the next call, which may add a page or empty the cache; row()
// copies its row out at once.
const Rows& PagedListModel::page(qint64 index) const {
    auto it = m_pages.find(index);
    if (it != m_pages.end()) return *it;
    // Read before anything is forgotten: a loader that throws leaves the pages as they were.
    Rows read = m_load ? m_load(index * m_pageSize, m_pageSize) : Rows{};
    // The whole cache goes at once, not the oldest page: 64 pages of the default 200 rows cap it
    // at 12,800 rows.
    if (m_pages.size() >= kKeptPages) m_pages.clear();
    return *m_pages.insert(index, std::move(read));
}

Row PagedListModel::row(int r) const {
    if (m_mode == Mode::Appending) return r >= 0 && r < int(m_held.size()) ? m_held[size_t(r)] : Row{};
    if (r < 0 || r >= m_count) return {};
    const Rows& p = page(r / m_pageSize);
    // With pages of 200, row 1234 is place 34 of page 6. A page shorter than the count promised
    // gives an empty row.
    const int at = r % m_pageSize;
    return at < int(p.size()) ? p[size_t(at)] : Row{};
}

qint64 PagedListModel::count() const {
    if (m_mode == Mode::Counted) return m_count;
    // With a known total this can exceed rowCount(), which covers only the rows read so far.
    return m_total >= 0 ? m_total : qint64(m_held.size());
}

const Rows& PagedListModel::allRows() {
    if (m_mode == Mode::Appending) {
        while (canFetchMore({})) fetchMore({});
        return m_held;
    }
    // The collected copy is reused only while its size equals the count, so a read that stopped
    // early is tried again. The loader is called directly, which keeps the view's cached pages;
    // 450 rows are read as 200, 200 and 50.
    if (qint64(m_all.size()) != m_count) {
        Rows all;
        all.reserve(size_t(m_count));
        for (qint64 offset = 0; offset < m_count; offset += m_pageSize) {
            Rows p = m_load ? m_load(offset, int(std::min<qint64>(m_pageSize, m_count - offset))) : Rows{};
            if (p.empty()) break;
            all.insert(all.end(), std::make_move_iterator(p.begin()), std::make_move_iterator(p.end()));
        }
        m_all = std::move(all);
    }
    return m_all;
}

bool PagedListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_mode == Mode::Appending && m_more;
}

void PagedListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // Read first: a loader that throws leaves the list as it was, and it may be asked again.
    Rows more = m_load(qint64(m_held.size()), m_pageSize);
    if (more.empty()) {
        m_more = false;
        // The loader has run dry, so the total comes down to the rows actually held.
        if (m_total >= 0) m_total = qint64(m_held.size());
        return;
    }
    const qint64 after = qint64(m_held.size() + more.size());
    // Settled before the rows are announced, because a view may ask canFetchMore while it handles
    // the insertion.
    m_more = (m_total >= 0 ? after < m_total : int(more.size()) == m_pageSize) && !(m_atEnd && m_atEnd());
    beginInsertRows({}, int(m_held.size()), int(after) - 1);
    m_held.insert(m_held.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    endInsertRows();
}

int PagedListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    if (m_mode == Mode::Appending) return int(m_held.size());
    // Row numbers in Qt's models are int, so a larger count is cut to the largest int.
    return int(std::min<qint64>(m_count, std::numeric_limits<int>::max()));
}

int PagedListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant PagedListModel::displayValue(const Row& row, int column) const {
    const QString& field = m_columns[column];
    const QVariant v = row.value(field);
    // Checked before the money and flag forms, so a missing amount shows blank and not as zero.
    if (v.isNull()) return {};
    if (m_money.contains(field)) return Money::fromVariant(v).toDisplayText();
    if (m_flags.contains(field)) return v.toLongLong() != 0 ? QStringLiteral("+") : QString();
    return v;
}

QVariant PagedListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const Row r = row(index.row());
    // Editors get the stored value, not the "+" or the formatted amount the cell displays.
    if (role == Qt::EditRole) return r.value(m_columns[index.column()]);
    return displayValue(r, index.column());
}

QVariant PagedListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= m_columns.size()) return QAbstractTableModel::headerData(section, o, role);
    // A column without a caption shows its field name.
    if (role == Qt::DisplayRole) return m_captions.value(section, m_columns[section]);
    if (role == Qt::FontRole && section == m_sorted) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

Qt::ItemFlags PagedListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_editing && m_canEdit && m_canEdit(m_columns[index.column()])) f |= Qt::ItemIsEditable;
    return f;
}

bool PagedListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !m_save) return false;
    const QString& column = m_columns[index.column()];
    // The value goes as typed: the saver reads it into its column's form and refuses letters.
    m_save(row(index.row()), column, value);
    // The page is read again, so the grid shows what the database holds.
    m_pages.remove(index.row() / m_pageSize);
    m_all.clear();
    // The whole row is announced, since reading it again may bring new values in its other cells
    // too.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

void PagedListModel::setEditor(std::function<bool(const QString&)> canEdit, Saver save) {
    m_canEdit = std::move(canEdit);
    m_save = std::move(save);
}

void PagedListModel::setSortedColumn(int column, bool ascending) {
    m_sorted = column;
    m_ascending = ascending;
    // Only the marking changes here, no rows are sorted. All titles are repainted because one
    // loses its bold as another gains it.
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void PagedListModel::sortHeld(const std::function<QVariant(const Row&)>& key,
                              const std::function<bool(const QVariant&, const QVariant&)>& less, bool ascending) {
    if (m_mode != Mode::Appending) return;
    std::vector<std::pair<QVariant, size_t>> keys;
    keys.reserve(m_held.size());
    for (size_t i = 0; i < m_held.size(); ++i) keys.emplace_back(key(m_held[i]), i);
    // Descending swaps the arguments and does not reverse the result, so equal keys keep their
    // order both ways: keys 3, 1, 3 sorted descending give rows 0, 2, 1.
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        return ascending ? less(a.first, b.first) : less(b.first, a.first);
    });
    beginResetModel();
    Rows sorted;
    sorted.reserve(m_held.size());
    // Each index occurs once in the keys, so no row is moved from twice.
    for (const auto& k : keys) sorted.push_back(std::move(m_held[k.second]));
    m_held = std::move(sorted);
    endResetModel();
}

}  // namespace clinic
