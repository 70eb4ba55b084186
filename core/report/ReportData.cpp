/*
 * Collects the named values a report template is filled with, turning nearly everything into
 * display text on the way in. The single-value setters and both setList forms write into one map,
 * so a name set again replaces its earlier value, whatever its kind. displayText decides how a raw
 * value reads, and leftToRight then protects the sign of numbers in right-to-left pages.
 */
#include "core/report/ReportData.h"
#include "core/display/NumberDirection.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace clinic::report {

// The checks run in order: empty values first, then the Money type, which formats as money
// whatever the flag says, then the flag, and only then the value's own type.
QString displayText(const QVariant& value, bool money) {
    if (!value.isValid() || value.isNull()) return {};
    const int id = value.typeId();
    if (id == qMetaTypeId<Money>()) return value.value<Money>().toDisplayText();
    if (money) {
        if (id == QMetaType::QString) {
            Money m;
            // Text in a money field that does not parse as an amount is shown unchanged rather
            // than as zero.
            return Money::tryParse(value.toString(), m) ? m.toDisplayText() : value.toString();
        }
        return Money::fromVariant(value).toDisplayText();
    }
    switch (id) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Ordinary doubles pass through Money, so they read like other amounts. Infinities, NaN
        // and very large values skip it and print with up to 17 significant digits.
        if (std::isfinite(d) && std::fabs(d) < 9.0e14) return Money::fromDouble(d).toDisplayText();
        return QString::number(d, 'g', 17);
    }
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Binary data has no readable form, so it prints as nothing.
    case QMetaType::QByteArray: return {};
    default: return value.toString();
    }
}

// Plain text is stored as given, without the direction mark the numeric setters apply.
void ReportData::set(const QString& name, const QString& text) { m_values.insert(name, text); }
// Numbers go into right-to-left pages with a left-to-right mark when they carry a minus
// sign, so "-1" is not printed "1-".
void ReportData::set(const QString& name, const Money& amount) {
    m_values.insert(name, display::leftToRight(amount.toDisplayText()));
}
void ReportData::set(const QString& name, qint64 number) {
    m_values.insert(name, display::leftToRight(QString::number(number)));
}

void ReportData::setValue(const QString& name, const QVariant& value, bool money) {
    m_values.insert(name, display::leftToRight(displayText(value, money)));
}

// Stays a real bool, unlike the numbers, which are stored as text.
void ReportData::setFlag(const QString& name, bool on) { m_values.insert(name, on); }

// Each row becomes a map of display texts; an empty table still stores an empty list under the
// name.
void ReportData::setList(const QString& name, const DataTable& table) {
    QVariantList items;
    items.reserve(table.rowCount());
    const QStringList& fields = table.fields();
    for (int r = 0; r < table.rowCount(); ++r) {
        const QVariantList& row = table.row(r);
        QVariantMap item;
        for (int c = 0; c < fields.size(); ++c) {
            const QString text =
                display::leftToRight(displayText(c < row.size() ? row[c] : QVariant(), table.isMoneyField(c)));
            // Each text is stored under the field's own spelling and in lower case, so "Tarikh" is
            // also found as "tarikh". A row shorter than the field list gives empty texts.
            item.insert(fields[c], text);
            item.insert(fields[c].toLower(), text);
        }
        // Written after the fields, so the row number from 1 replaces a field that is itself
        // called "_row".
        item.insert(QStringLiteral("_row"), QString::number(r + 1));
        items << item;
    }
    m_values.insert(name, items);
}

void ReportData::setList(const QString& name, const std::vector<ReportData>& list) {
    QVariantList items;
    items.reserve(qsizetype(list.size()));
    int n = 0;
    for (const ReportData& d : list) {
        QVariantMap item = d.values();
        ++n;
        // Here an item's own "_row" is kept. The counter still advances, so if the second of three
        // items brings its own, the third is numbered 3.
        if (!item.contains(QStringLiteral("_row"))) item.insert(QStringLiteral("_row"), QString::number(n));
        items << item;
    }
    m_values.insert(name, items);
}

}  // namespace clinic::report
