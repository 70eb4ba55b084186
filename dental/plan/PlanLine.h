#pragma once
// One treatment-plan line as the window edits it: the stored columns of `tarhe_darman` by
// lower-case name. Amounts cross in and out through Money.
#include "core/db/Row.h"
#include "core/money/Money.h"
#include <QStringList>
#include <QVariantHash>

namespace clinic::dental::plan {

// The columns a line is written with (all but the key and the edit stamp).
const QStringList& lineColumns();
// The amount columns, in the order of the totals.
const QStringList& amountColumns();

class PlanLine {
public:
    qint64 code() const { return m_code; }
    void setCode(qint64 c) { m_code = c; }
    // The row version read with the line (0 for a new line).
    qint64 version() const { return m_version; }

    QVariant value(const QString& column) const { return m_values.value(column.toLower()); }
    void set(const QString& column, const QVariant& v) { m_values.insert(column.toLower(), v); }
    qint64 integer(const QString& column) const { return value(column).toLongLong(); }
    QString text(const QString& column) const { return value(column).toString(); }
    bool flag(const QString& column) const { return value(column).toLongLong() != 0; }
    bool isNull(const QString& column) const;
    Money money(const QString& column) const { return isNull(column) ? Money() : Money::fromVariant(value(column)); }
    void setMoney(const QString& column, const Money& m) { set(column, m.toVariant()); }

    static PlanLine fromRow(const Row& row);

private:
    qint64 m_code = 0;
    qint64 m_version = 0;
    QVariantHash m_values;
};

}  // namespace clinic::dental::plan
