#include "core/db/BulkInsert.h"

#include <QStringList>
#include <stdexcept>

namespace clinic {

namespace {
// SQLite takes at most 32,766 bound values in a statement.
constexpr int kSqliteValues = 30000;
constexpr int kPostgresRows = 5000;

// A PostgreSQL array literal of the column's values: each element quoted, with backslash and
// double quote escaped; NULL unquoted.
QString arrayLiteral(const std::vector<QVariantList>& rows, int column) {
    QString out;
    out.reserve(int(rows.size()) * 16);
    out += QLatin1Char('{');
    bool first = true;
    for (const QVariantList& row : rows) {
        if (!first) out += QLatin1Char(',');
        first = false;
        // The same text a bound value would take (money, stamps, flags), checked alike.
        const QVariant v = Database::bindable(row[column]);
        if (v.isNull()) {
            out += QStringLiteral("NULL");
            continue;
        }
        QString text = v.toString();
        text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        out += QLatin1Char('"') + text + QLatin1Char('"');
    }
    out += QLatin1Char('}');
    return out;
}

QString arrayType(BulkInsert::Type t) {
    switch (t) {
    case BulkInsert::Type::Integer: return QStringLiteral("bigint[]");
    case BulkInsert::Type::Numeric: return QStringLiteral("numeric[]");
    case BulkInsert::Type::Text: break;
    }
    return QStringLiteral("text[]");
}
QString columnList(const std::vector<BulkInsert::Column>& columns) {
    QStringList names;
    for (const BulkInsert::Column& c : columns) names << c.name;
    return names.join(',');
}
}  // namespace

BulkInsert::BulkInsert(Database& db, QString table, std::vector<Column> columns)
    : m_db(db), m_table(std::move(table)), m_columns(std::move(columns)),
      m_batch(db.engine() == Engine::Postgres ? kPostgresRows : std::max(1, kSqliteValues / int(m_columns.size()))) {}

void BulkInsert::add(QVariantList row) {
    if (row.size() != int(m_columns.size())) throw std::logic_error("bulk insert: a row of the wrong width");
    m_rows.push_back(std::move(row));
    if (int(m_rows.size()) >= m_batch) flush();
}

void BulkInsert::flush() {
    if (m_rows.empty()) return;
    if (m_db.engine() == Engine::Postgres) flushPostgres();
    else flushSqlite();
    m_written += qint64(m_rows.size());
    m_rows.clear();
}

void BulkInsert::flushSqlite() {
    const QString one = "(" + QStringList(int(m_columns.size()), QStringLiteral("?")).join(',') + ")";
    QVariantList values;
    values.reserve(int(m_rows.size() * m_columns.size()));
    for (const QVariantList& row : m_rows) values += row;
    m_db.exec("INSERT INTO " + m_table + " (" + columnList(m_columns) + ") VALUES " +
                  QStringList(int(m_rows.size()), one).join(','),
              values);
}

void BulkInsert::flushPostgres() {
    QStringList arrays;
    QVariantList values;
    for (int c = 0; c < int(m_columns.size()); ++c) {
        arrays << "CAST(? AS " + arrayType(m_columns[size_t(c)].type) + ")";
        values << arrayLiteral(m_rows, c);
    }
    m_db.exec("INSERT INTO " + m_table + " (" + columnList(m_columns) + ") SELECT * FROM unnest(" + arrays.join(',') + ")",
              values);
}

}  // namespace clinic
