/*
 * Turns a QtSql record into a row whose values are found by column name. ResultColumns builds the
 * name index once, and Row resolves names through it to positions in its own value list. A
 * QSqlRecord is rebuilt from those values only when asked for.
 */
#include "core/db/Row.h"

#include <QSqlField>

namespace clinic {

ResultColumns::ResultColumns(const QSqlRecord& shape) : m_shape(shape) {
    const int n = shape.count();
    m_names.reserve(n);
    m_index.reserve(n);
    for (int i = 0; i < n; ++i) {
        m_names << shape.fieldName(i);
        const QString lower = m_names.back().toLower();
        // For columns "id, name, ID" the index keeps "id" at 0, and position 2 is reachable only
        // by number.
        if (!m_index.contains(lower)) m_index.insert(lower, i);
    }
}

int ResultColumns::indexOf(const QString& column) const {
    // Callers name columns in lower case nearly always: one lookup, no copy.
    if (const auto it = m_index.constFind(column); it != m_index.constEnd()) return *it;
    if (const auto it = m_index.constFind(column.toLower()); it != m_index.constEnd()) return *it;
    // A name whose case folds differently from toLower (rare): compare one by one.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Row::Row(const QSqlRecord& r) : m_cols(std::make_shared<const ResultColumns>(r)) {
    m_values.reserve(r.count());
    for (int i = 0; i < r.count(); ++i) m_values << r.value(i);
}

// An absent column gives an invalid QVariant, so text() reads as empty and integer() as 0; has()
// tells the difference.
QVariant Row::value(const QString& column) const {
    const int i = indexOf(column);
    return i < 0 ? QVariant() : m_values[i];
}

void Row::set(const QString& column, const QVariant& v) {
    const int i = indexOf(column);
    if (i < 0) return;
    m_values[i] = v;
    // Drops the cached record so that record() rebuilds it with the new value; copies of the row
    // keep theirs.
    m_record.reset();
}

const QSqlRecord& Row::record() const {
    if (!m_record) {
        auto r = std::make_shared<QSqlRecord>(m_cols ? m_cols->shape() : QSqlRecord());
        for (int i = 0; i < m_values.size(); ++i) r->setValue(i, m_values[i]);
        m_record = std::move(r);
    }
    return *m_record;
}

}  // namespace clinic
