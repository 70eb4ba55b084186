/*
 * Carries a visit line between a database row and the values a statement binds. Reading a row
 * fills two copies, one that later set calls change and one left as read, so an edit can be told
 * from what was stored. On the way out, the column's kind decides the type bound.
 */
#include "reception/visit/VisitLine.h"
#include "reception/visit/VisitColumns.h"
#include "core/text/Digits.h"
#include <QSqlField>

namespace clinic::reception::visit {

VisitLine VisitLine::fromRow(const Row& row) {
    VisitLine l;
    const QSqlRecord& rec = row.record();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i).toLower();
        QVariant v = rec.value(i);
        // Amounts become Money here, the type setMoney also stores, so the read and edited copies
        // hold alike values.
        if (isMoney(name)) v = QVariant::fromValue(Money::fromVariant(v));
        l.m_values.insert(name, v);
    }
    l.m_read = l.m_values;
    return l;
}

// Both copies in the result come from the values as read, so set calls made since do not show.
VisitLine VisitLine::asRead() const {
    VisitLine l;
    l.m_values = m_read;
    l.m_read = m_read;
    return l;
}

bool VisitLine::isNull(const QString& column) const {
    const QVariant v = value(column);
    // Text of blanks alone counts as null; a number 0 does not.
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

namespace {
// Numbers kept as text (file, insurance, personnel, national, hologram and bar-code numbers,
// the description and link codes, the teeth): stored in Latin digits however they were
// typed, as every existing row holds them and every look-up compares them.
bool holdsDigits(const QString& column) {
    static const QStringList names = {"sh_parvandeh", "sh_bimeh", "sh_kargozini", "sh_hologram", "code_meli",
                                      "barcode", "code_sharh_darman", "code_ertebat", "ul", "ur", "ll", "lr"};
    return names.contains(column.toLower());
}
}  // namespace

QVariant bindValue(const VisitLine& line, const QString& column) {
    const Column* c = find(column);
    const QVariant v = line.value(column);
    if (!c) return v;
    switch (c->kind) {
    case Kind::Money: return line.money(column).toVariant();
    case Kind::Flag: return QVariant(qint64(line.flag(column) ? 1 : 0));
    case Kind::Int:
        // A cleared field binds as a typed NULL, while text that is no number becomes 0.
        if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty()) return QVariant(QMetaType::fromType<qint64>());
        return QVariant(v.toLongLong());
    case Kind::Real:
        if (!v.isValid() || v.isNull()) return QVariant(QMetaType::fromType<double>());
        return QVariant(v.toDouble());
    case Kind::Stamp:
        if (!v.isValid() || v.isNull()) return QVariant(QMetaType::fromType<QDateTime>());
        return v.toDateTime();
    case Kind::Text:
        if (!v.isValid() || v.isNull()) return QVariant(QMetaType::fromType<QString>());
        // Longer text is cut without notice: at width 3, "12345" binds as "123".
        return (holdsDigits(column) ? toLatinDigits(v.toString()) : v.toString()).left(c->width);
    }
    return v;
}

}  // namespace clinic::reception::visit
