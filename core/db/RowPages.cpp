#include "core/db/RowPages.h"

namespace clinic {

Rows RowPages::next(int count) {
    if (m_atEnd) return {};
    QVariantList params = m_params;
    params << count << m_read;
    Rows rows = m_db.rows(m_sql + " LIMIT ? OFFSET ?", params);
    m_read += qint64(rows.size());
    m_atEnd = int(rows.size()) < count;
    return rows;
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
