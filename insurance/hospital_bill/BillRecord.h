#pragma once
// One hospital bill in memory, by column name (case-insensitive): what the window's boxes
// edit between Add or Edit and Save.
#include "core/money/Money.h"
#include <QHash>
#include <QString>
#include <QVariant>

namespace clinic {
class Row;
}

namespace clinic::insurance::hospital {

class BillRecord {
public:
    static BillRecord fromRow(const Row& r);

    QVariant value(const QString& col) const { return m_v.value(col.toLower()); }
    QString text(const QString& col) const { return value(col).toString(); }
    qint64 integer(const QString& col) const { return value(col).toLongLong(); }
    bool flag(const QString& col) const { return value(col).toLongLong() != 0 || value(col).toBool(); }
    Money money(const QString& col) const;   // an empty or unreadable value counts 0
    bool isEmpty(const QString& col) const { return value(col).toString().trimmed().isEmpty(); }
    void set(const QString& col, const QVariant& v) { m_v.insert(col.toLower(), v); }
    qint64 id() const { return integer("id"); }
    const QHash<QString, QVariant>& values() const { return m_v; }

private:
    QHash<QString, QVariant> m_v;
};

}  // namespace clinic::insurance::hospital
