#include "core/db/BulkInsert.h"
#include "core/db/Conditions.h"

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

QString sqlType(BulkInsert::Type t) {
    switch (t) {
    case BulkInsert::Type::Integer: return QStringLiteral("bigint");
    case BulkInsert::Type::Numeric: return QStringLiteral("numeric");
    case BulkInsert::Type::Text: break;
    }
    return QStringLiteral("text");
}
}  // namespace

BulkInsert::BulkInsert(Database& db, QString table, std::vector<Column> columns, std::vector<Constant> constants)
    : m_db(db), m_table(std::move(table)), m_columns(std::move(columns)), m_constants(std::move(constants)),
      m_batch(db.engine() == Engine::Postgres
                  ? kPostgresRows
                  : std::max(1, (kSqliteValues - int(m_constants.size())) / std::max(1, int(m_columns.size())))) {}

QString BulkInsert::head() const {
    QStringList names;
    for (const Constant& c : m_constants) names << c.name;
    for (const Column& c : m_columns) names << c.name;
    QStringList select;
    // Typed, so that PostgreSQL takes a bound constant as its column's type.
    for (const Constant& c : m_constants) select << "CAST(? AS " + sqlType(c.type) + ")";
    return "INSERT INTO " + m_table + " (" + names.join(',') + ") SELECT " + select.join(',') +
           (select.isEmpty() ? QString() : QStringLiteral(","));
}

QVariantList BulkInsert::constantValues() const {
    QVariantList v;
    for (const Constant& c : m_constants) v << c.value;
    return v;
}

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
    // A VALUES list read as a table names its columns column1, column2, ...
    const QString one = "(" + placeholders(int(m_columns.size())) + ")";
    QStringList read;
    for (int c = 1; c <= int(m_columns.size()); ++c) read << QStringLiteral("column%1").arg(c);
    QVariantList values = constantValues();
    values.reserve(values.size() + int(m_rows.size() * m_columns.size()));
    for (const QVariantList& row : m_rows) values += row;
    m_db.exec(head() + read.join(',') + " FROM (VALUES " + QStringList(int(m_rows.size()), one).join(',') + ")", values);
}

void BulkInsert::flushPostgres() {
    QStringList arrays;
    QVariantList values = constantValues();
    for (int c = 0; c < int(m_columns.size()); ++c) {
        arrays << "CAST(? AS " + sqlType(m_columns[size_t(c)].type) + "[])";
        values << arrayLiteral(m_rows, c);
    }
    m_db.exec(head() + "u.* FROM unnest(" + arrays.join(',') + ") AS u", values);
}

}  // namespace clinic
