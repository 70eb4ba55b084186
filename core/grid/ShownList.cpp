/*
 * Remembers the query a list shows and its current row, held as a key because row numbers shift
 * when rows come and go. show() sets a new query; the reload functions run the caller's `read`,
 * which must refill the same `rows` object, and then look the key up again.
 */
#include "core/grid/ShownList.h"
#include "core/db/Dialect.h"

namespace clinic {

void ShownList::show(const Conditions& where, const QString& order, Kind kind, qint64 person, const QVariant& detail) {
    m_where = where;
    m_sums.reset();
    m_order = order;
    clearTitleSort();
    m_kind = kind;
    m_person = kind == Kind::OnePerson ? person : 0;
    m_detail = detail;
}

bool ShownList::isShowing(const Conditions& where, const QString& order) const {
    // The values count too: two searches can share the condition text and differ only in them.
    return m_order == order && m_where.joined() == where.joined() && m_where.values() == where.values();
}

QString ShownList::orderBy() const {
    if (m_title.isEmpty()) return m_order;
    // Empty values where the grid puts its empty cells: a print or a script lists the rows in
    // the order the grid shows on either engine.
    const QString first = dialect::orderTerm(m_title, m_descending);
    // The clicked title leads and the list's own order settles its ties.
    return m_order.isEmpty() ? first : first + QStringLiteral(", ") + m_order;
}

void ShownList::setTitleSort(const QString& column, bool descending) {
    m_title = column;
    m_descending = descending;
}

int ShownList::reload(const Rows& rows, const std::function<void()>& read) {
    // The rows beside the current one, noted while the list still holds it.
    std::optional<qint64> next, previous;
    if (m_key)
        if (const int r = rows.rowOf(*m_key); r >= 0) {
            next = rows.keyAt(r + 1);
            if (r > 0) previous = rows.keyAt(r - 1);
        }
    read();
    // With keys 10, 20, 30 and 20 current, deleting 20 lands on 30, or on 10 if 30 is gone as
    // well.
    for (const std::optional<qint64>& k : {m_key, next, previous}) {
        if (!k) continue;
        if (const int r = rows.rowOf(*k); r >= 0) {
            m_key = k;
            return r;
        }
    }
    m_key.reset();
    return -1;
}

int ShownList::reloadAfterWrite(std::optional<qint64> written, const Rows& rows, const std::function<void()>& read) {
    const std::optional<qint64> before = m_key;
    if (written) m_key = written;
    int row = reload(rows, read);
    // A written row can fall outside the list's conditions; the earlier current row is then looked
    // up in the rows already read.
    if (row < 0 && written && before && *before != *written) {
        m_key = before;
        row = land(rows);
    }
    return row;
}

int ShownList::reloadOnFirst(const Rows& rows, const std::function<void()>& read) {
    read();
    m_key = rows.keyAt(0);
    return m_key ? 0 : -1;
}

int ShownList::land(const Rows& rows) {
    const int r = m_key ? rows.rowOf(*m_key) : -1;
    if (r < 0) m_key.reset();
    return r;
}

}  // namespace clinic
