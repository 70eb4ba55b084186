#pragma once
// Many rows written into one table, a batch to a statement. On PostgreSQL a batch goes as one
// INSERT ... SELECT FROM unnest(...) with one array value per column: a multi-row VALUES of a
// few thousand rows takes that server far longer to parse than to write. On SQLite a batch is
// a multi-row VALUES within its limit of bound values. Joins the caller's transaction; the
// caller makes the whole write one transaction. Values every row shares (a system code, a
// period) are constants: bound once a statement, not once a row.
#include "core/db/Database.h"

#include <vector>

namespace clinic {

class BulkInsert {
public:
    enum class Type { Integer, Numeric, Text };
    struct Column {
        QString name;
        Type type = Type::Text;
    };
    struct Constant {
        QString name;
        Type type = Type::Text;
        QVariant value;
    };

    BulkInsert(Database& db, QString table, std::vector<Column> columns, std::vector<Constant> constants = {});
    ~BulkInsert() = default;
    // One row, its values in the columns' order (a null value is NULL).
    void add(QVariantList row);
    // Writes the rows still held; call before the transaction commits.
    void flush();
    qint64 written() const { return m_written; }

private:
    void flushSqlite();
    void flushPostgres();
    // "INSERT INTO t (constants, columns) SELECT <bound constants>," — the rows' part follows.
    QString head() const;
    QVariantList constantValues() const;

    Database& m_db;
    QString m_table;
    std::vector<Column> m_columns;
    std::vector<Constant> m_constants;
    std::vector<QVariantList> m_rows;
    int m_batch;
    qint64 m_written = 0;
};

}  // namespace clinic
