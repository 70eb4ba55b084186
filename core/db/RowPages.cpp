#include "core/db/RowPages.h"

namespace clinic {

RowPages::RowPages(Database& db, QString select, QVariantList params, std::vector<PageKey> order)
    : m_db(db), m_select(std::move(select)), m_params(std::move(params)), m_order(std::move(order)) {
    if (m_order.empty()) throw DbError(QStringLiteral("a paged list needs its order"), m_select);
    if (!nullable(0)) m_parts = {false};
    else if (nullsFirst(0)) m_parts = {true, false};
    else m_parts = {false, true};
}

bool RowPages::nullsFirst(size_t key) const {
    const PageKey& k = m_order[key];
    switch (k.nulls) {
    case PageKey::Nulls::First: return true;
    case PageKey::Nulls::Never: return true;
    case PageKey::Nulls::AsEngine: return m_db.engine() == Engine::Sqlite ? !k.descending : k.descending;
    }
    return true;
}

QString RowPages::orderBy() const {
    QStringList out;
    for (const PageKey& k : m_order) {
        QString s = k.expression;
        if (k.descending) s += QStringLiteral(" DESC");
        // Each engine's own placement is the other's for one of the directions.
        if (k.nulls == PageKey::Nulls::First && (m_db.engine() == Engine::Sqlite) == k.descending)
            s += QStringLiteral(" NULLS FIRST");
        out << s;
    }
    return out.join(QStringLiteral(", "));
}

// Rows after the last one read, from key `from` on, the keys before it being equal. Written
// as "k >= v AND (k > v OR <the next keys>)" so the first key bounds an index range on both
// engines, and an empty value compares as its place in the order says.
QString RowPages::after(size_t from, const QVariantList& last, QVariantList& values) const {
    if (from >= m_order.size()) return QStringLiteral("1=0");   // the same row: nothing after it
    const PageKey& k = m_order[from];
    const QString& e = k.expression;
    const bool more = from + 1 < m_order.size();
    const QVariant& v = last[qsizetype(from)];
    if (v.isNull()) {
        if (nullsFirst(from)) {
            if (!more) return e + QStringLiteral(" IS NOT NULL");
            return "(" + e + " IS NOT NULL OR (" + e + " IS NULL AND " + after(from + 1, last, values) + "))";
        }
        if (!more) return QStringLiteral("1=0");
        return "(" + e + " IS NULL AND " + after(from + 1, last, values) + ")";
    }
    // Within the filled part the first key is never empty; a later one may be, and sorts
    // after every value when its empties come last.
    const QString orEmpty = from > 0 && nullable(from) && !nullsFirst(from) ? " OR " + e + " IS NULL" : QString();
    const QString op = k.descending ? QStringLiteral(" < ?") : QStringLiteral(" > ?");
    const QString opEq = k.descending ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?");
    if (!more) {
        values << v;
        return "(" + e + op + orEmpty + ")";
    }
    values << v << v;
    const QString rest = after(from + 1, last, values);
    return "((" + e + opEq + orEmpty + ") AND (" + e + op + orEmpty + " OR " + rest + "))";
}

Rows RowPages::next(int count) {
    Rows out;
    while (!m_atEnd && int(out.size()) < count) {
        const int want = count - int(out.size());
        QVariantList values = m_params;
        QString condition;
        const QString& first = m_order[0].expression;
        if (m_parts[m_part]) {
            condition = first + " IS NULL";
            if (!m_last.isEmpty()) condition += " AND " + after(1, m_last, values);
        } else if (!m_last.isEmpty()) {
            condition = after(0, m_last, values);
        } else if (nullable(0)) {
            condition = first + " IS NOT NULL";
        }
        values << want;
        Rows rows = m_db.rows(m_select + (condition.isEmpty() ? QString() : " AND " + condition) + " ORDER BY " +
                                  orderBy() + " LIMIT ?",
                              values);
        if (!rows.empty()) {
            if (m_keyAt.empty())
                for (const PageKey& k : m_order) {
                    const int at = rows.front().indexOf(k.column);
                    if (at < 0) throw DbError(QStringLiteral("the rows lack their order column ") + k.column, m_select);
                    m_keyAt.push_back(at);
                }
            m_last.clear();
            for (int at : m_keyAt) m_last << rows.back().at(at);
        }
        const bool partDone = int(rows.size()) < want;
        out.insert(out.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        if (partDone) {
            m_last.clear();
            if (++m_part >= m_parts.size()) m_atEnd = true;
        }
    }
    m_read += qint64(out.size());
    return out;
}

Rows RowPages::rest(int pageSize) {
    Rows all;
    while (!m_atEnd) {
        Rows page = next(pageSize);
        all.insert(all.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    }
    return all;
}

}  // namespace clinic
