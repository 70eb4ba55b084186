#pragma once
// One row read from a query: its values in column order, and the query's column names
// looked up once per result and shared by all its rows. Columns are found by name without
// regard to case (PostgreSQL folds unquoted names, SQLite does not). Copying a row copies no names.
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

namespace clinic {

// The column names of one result, with their positions.
class ResultColumns {
public:
    explicit ResultColumns(const QSqlRecord& shape);
    int indexOf(const QString& column) const;   // -1 when absent
    int count() const { return int(m_names.size()); }
    const QString& name(int i) const { return m_names[i]; }
    const QSqlRecord& shape() const { return m_shape; }
private:
    QStringList m_names;
    QHash<QString, int> m_index;   // by the lower-case name; the first of a name wins
    QSqlRecord m_shape;            // names and types (the values in it are not the rows')
};

class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const ResultColumns> columns, QVariantList values)
        : m_cols(std::move(columns)), m_values(std::move(values)) {}
    explicit Row(const QSqlRecord& r);

    QVariant value(const QString& column) const;
    QVariant operator[](const QString& column) const { return value(column); }
    QString text(const QString& column) const { return value(column).toString(); }
    qint64 integer(const QString& column) const { return value(column).toLongLong(); }
    bool flag(const QString& column) const { return value(column).toLongLong() != 0; }
    bool has(const QString& column) const { return m_cols && m_cols->indexOf(column) >= 0; }
    bool isEmpty() const { return m_values.isEmpty(); }

    // By position, for code that resolves its columns once (list models, exports).
    int count() const { return int(m_values.size()); }
    int indexOf(const QString& column) const { return m_cols ? m_cols->indexOf(column) : -1; }
    const QVariant& at(int i) const { return m_values[i]; }
    QString name(int i) const { return m_cols ? m_cols->name(i) : QString(); }
    // Overwrites a value in this copy only (a figure computed for display).
    void set(const QString& column, const QVariant& v);

    // The row as a QSqlRecord (for code written against QtSql's form), built on first use.
    const QSqlRecord& record() const;
private:
    std::shared_ptr<const ResultColumns> m_cols;
    QVariantList m_values;
    mutable std::shared_ptr<const QSqlRecord> m_record;
};
using Rows = std::vector<Row>;

}  // namespace clinic
