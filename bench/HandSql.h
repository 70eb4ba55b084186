#pragma once
// The second reference of a case: the least SQL that gives the same result as the program,
// written by hand in the benchmark (never recorded from the program). Each statement is
// prepared once on the benchmark's connection, its values bound on every run, and every value
// of every row read, as a careful engineer's own code would do.
#include "core/db/Database.h"

#include <QSqlQuery>
#include <map>
#include <memory>
#include <vector>

namespace clinic::bench {

class HandSql {
public:
    explicit HandSql(Database& db) : m_db(db) {}
    // The rows of a statement, each value read into its row (column order of the statement).
    std::vector<QVariantList> rows(const QString& sql, const QVariantList& values = {});
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // A write; the number of rows it changed.
    int exec(const QString& sql, const QVariantList& values = {});

private:
    QSqlQuery& run(const QString& sql, const QVariantList& values);
    Database& m_db;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_queries;
};

}  // namespace clinic::bench
