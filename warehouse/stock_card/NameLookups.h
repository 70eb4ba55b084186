#pragma once
// The names the warehouse lists show beside codes (kind, store, unit, group, class,
// counterparty, user): each small table read once into a map, so a list of fifty thousand
// lines costs no query per row. A table some installation lacks gives no names.
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace clinic {
class Database;
}

namespace clinic::warehouse {

class NameLookup {
public:
    NameLookup() = default;
    // Reads key and name columns of table (where: an optional fixed condition of our own).
    NameLookup(Database& db, const QString& table, const QString& keyColumn, const QString& nameColumn,
               const QString& where = {});
    QString name(const QVariant& key) const { return m_names.value(key.toString().trimmed()); }
    int size() const { return int(m_names.size()); }
private:
    QHash<QString, QString> m_names;
};

// The reorder level of every goods that has one, by goods code as text (the export's key).
QVariantMap reorderLevels(Database& db);

struct WarehouseNames {
    explicit WarehouseNames(Database& db);
    NameLookup kinds, stores, units, groups, classes, parties, users, pa, pb;
};

}  // namespace clinic::warehouse
