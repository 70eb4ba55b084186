#pragma once
// One visit line (a row of morajeat) as the desk holds it while it is typed, checked and
// written: values by lower-case column name, with typed accessors. Columns that were
// never set read as NULL (0 / empty / false through the accessors).
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <QDateTime>
#include <QVariantHash>

namespace clinic::reception::visit {

class VisitLine {
public:
    static VisitLine fromRow(const Row& row);

    QVariant value(const QString& column) const { return m_values.value(column.toLower()); }
    bool isNull(const QString& column) const;
    void set(const QString& column, const QVariant& v) { m_values.insert(column.toLower(), v); }
    void setMoney(const QString& column, Money m) { set(column, QVariant::fromValue(m)); }

    Money money(const QString& column) const { return Money::fromVariant(value(column)); }
    qint64 integer(const QString& column) const { return value(column).toLongLong(); }
    QString text(const QString& column) const { return value(column).toString(); }
    bool flag(const QString& column) const { return value(column).toLongLong() != 0; }

    qint64 code() const { return integer("code_morajeh"); }
    qint64 rowVersion() const { return integer("row_version"); }
    bool isWalkIn() const { return integer("code_bimar") == 0; }

    const QVariantHash& values() const { return m_values; }
    // The line as it was read from the database (empty for a line never read): an edit
    // writes only the columns that differ from it, and audits these values.
    VisitLine asRead() const;

private:
    QVariantHash m_values;
    QVariantHash m_read;
};

// The value to bind for a stored column: money as exact decimal text, flags as 0/1,
// empty amounts as 0 (no amount is left empty by a save).
QVariant bindValue(const VisitLine& line, const QString& column);

}  // namespace clinic::reception::visit
