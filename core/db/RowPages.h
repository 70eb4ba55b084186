#pragma once
// A long result read a page at a time, in the query's own order: a list of tens of thousands
// of rows shows its first rows at once and reads on as the user scrolls. The query must end
// in its ORDER BY (with a unique last key, so pages neither skip nor repeat rows); each page
// adds LIMIT and OFFSET to it.
#include "core/db/Database.h"

namespace clinic {

class RowPages {
public:
    RowPages(Database& db, QString sql, QVariantList params)
        : m_db(db), m_sql(std::move(sql)), m_params(std::move(params)) {}
    Rows next(int count);
    // Every row not read yet.
    Rows rest(int pageSize = 5000);
    bool atEnd() const { return m_atEnd; }
    qint64 read() const { return m_read; }

private:
    Database& m_db;
    QString m_sql;
    QVariantList m_params;
    qint64 m_read = 0;
    bool m_atEnd = false;
};

}  // namespace clinic
