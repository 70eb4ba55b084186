#pragma once
// The one-row settings tables as a window reads them when it opens: each table's row read
// once, on its first use, and every setting of that table taken from it, instead of one
// statement per setting. The answers are settingFlag's and settingText's: an unknown table
// or column throws DbError, a table without exactly one row gives the fallback.
#include "core/db/Row.h"
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

namespace clinic {

class Database;

class SettingsRows {
public:
    explicit SettingsRows(Database& db) : m_db(db) {}
    bool flag(const QString& table, const QString& field, bool fallback = false);
    QString text(const QString& table, const QString& field, const QString& fallback = {});
    // The value as stored (NULL: an empty value); `fallback` without exactly one row.
    QVariant value(const QString& table, const QString& field, const QVariant& fallback = {});

private:
    const std::optional<Row>& row(const QString& table, const QString& field);
    Database& m_db;
    QHash<QString, std::optional<Row>> m_rows;
};

}  // namespace clinic
