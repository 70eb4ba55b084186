#pragma once
// A long result read a page at a time, in the query's own order: a list of tens of thousands
// of rows shows its first rows at once and reads on as the user scrolls. Each page continues
// from the last row read (its order keys), so the database starts the page where the last
// one ended instead of walking every row before it: reading a long list to its end costs in
// proportion to its length.
//
// The statement is given up to its WHERE conditions, joined by AND ("... WHERE 1=1" when it
// has none); the pages add their own condition, the ORDER BY of the keys and a LIMIT. The
// last key must be unique (a row code), so pages neither skip nor repeat rows.
#include "core/db/Database.h"

#include <vector>

namespace clinic {

struct PageKey {
    // How the key sorts its empty values.
    enum class Nulls {
        AsEngine,   // where the engine puts them (SQLite first ascending, PostgreSQL last)
        First,      // first on both engines, ascending or descending
        Never,      // the column is never empty (a key, a NOT NULL column)
    };
    QString expression;   // as the statement names it: "m.tarikh"
    QString column;       // its name in the rows read: "tarikh"
    bool descending = false;
    Nulls nulls = Nulls::AsEngine;
};

class RowPages {
public:
    RowPages(Database& db, QString select, QVariantList params, std::vector<PageKey> order);
    Rows next(int count);
    // Every row not read yet.
    Rows rest(int pageSize = 5000);
    bool atEnd() const { return m_atEnd; }
    qint64 read() const { return m_read; }
    // The ORDER BY the pages read in ("m.tarikh, m.code_morajeh" and the engine's words for
    // the placement of empty values), for a statement that must list the same rows alike.
    QString orderBy() const;

private:
    // The condition of the rows after `last` within the current part of the list, and its values.
    QString after(size_t from, const QVariantList& last, QVariantList& values) const;
    bool nullable(size_t key) const { return m_order[key].nulls != PageKey::Nulls::Never; }
    bool nullsFirst(size_t key) const;

    Database& m_db;
    QString m_select;
    QVariantList m_params;
    std::vector<PageKey> m_order;
    // The first key's empty values sort as a block before or after the others; each block is
    // read as a part of its own, so a page within the filled part is a plain range of the key.
    std::vector<bool> m_parts;   // true: the part of the empty first key
    size_t m_part = 0;
    QVariantList m_last;         // the keys of the last row read in the current part
    std::vector<int> m_keyAt;    // the keys' positions in the rows, found on the first page
    qint64 m_read = 0;
    bool m_atEnd = false;
};

}  // namespace clinic
