/*
 * Gathers rows from a query, from rows already read or from a grid's model into one in-memory
 * table, and turns single values into plain text. Each source fixes the field names first, then
 * appends rows whose values stand in field order, so a column index found by name fits them all.
 * Money flags are kept by the same index and affect plainText only when the caller passes them in.
 */
#include "core/export/DataTable.h"
#include "core/money/Money.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QSqlField>
#include <QSqlRecord>
#include <QTime>
#include <cmath>

namespace clinic {

DataTable DataTable::fromQuery(QSqlQuery& query, progress::Progress& progress) {
    const QSqlRecord rec = query.record();
    QStringList fields;
    for (int i = 0; i < rec.count(); ++i) fields << rec.fieldName(i);
    DataTable t(fields);
    if (query.isSelect() && query.isActive()) {
        // Walk from the first record whatever the caller already read.
        if (query.at() != QSql::BeforeFirstRow) query.seek(QSql::BeforeFirstRow);
        // An unknown size is passed on as 0, not as a negative total.
        const qint64 size = qMax(query.size(), 0);   // -1 where the engine cannot tell
        const auto counted = [&] {
            const qint64 n = qint64(t.m_rows.size());
            progress.report(n, size, progress::countText(n, size) + QStringLiteral(" رديف"));
        };
        constexpr size_t kRowsPerReport = 500;
        while (query.next()) {
            QVariantList values;
            values.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i) values << query.value(i);
            t.m_rows.push_back(std::move(values));
            // With 1200 rows the progress hears at 500 and 1000, and the call after the loop gives
            // 1200. A stop is noticed only at these steps, so up to 500 more rows may be read
            // before it takes effect.
            if (t.m_rows.size() % kRowsPerReport == 0) {
                counted();
                if (progress.stopRequested()) return t;
            }
        }
        counted();
    }
    return t;
}

// Values are taken by position, so the rows must all share the first row's column order.
DataTable DataTable::fromRows(const Rows& rows, const QStringList& fieldsWhenEmpty) {
    if (rows.empty()) return DataTable(fieldsWhenEmpty);
    const QSqlRecord& first = rows.front().record();
    QStringList fields;
    for (int i = 0; i < first.count(); ++i) fields << first.fieldName(i);
    DataTable t(fields);
    t.m_rows.reserve(rows.size());
    for (const Row& r : rows) {
        QVariantList values;
        for (int i = 0; i < fields.size(); ++i) values << r.record().value(i);
        t.m_rows.push_back(std::move(values));
    }
    return t;
}

DataTable DataTable::fromModel(const QAbstractItemModel& model) {
    QStringList fields;
    for (int c = 0; c < model.columnCount(); ++c)
        fields << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    DataTable t(fields);
    // A model that loads as it scrolls gives everything it has, once fully fetched.
    auto& m = const_cast<QAbstractItemModel&>(model);
    while (m.canFetchMore({})) m.fetchMore({});
    for (int r = 0; r < model.rowCount(); ++r) {
        QVariantList values;
        for (int c = 0; c < fields.size(); ++c) values << model.index(r, c).data(Qt::EditRole);
        t.m_rows.push_back(std::move(values));
    }
    return t;
}

// Of two fields whose names are equal or differ only in case, the first one wins.
int DataTable::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// An unknown field or a row out of range gives an invalid QVariant, which plainText writes as
// empty text, just like NULL.
QVariant DataTable::value(int r, const QString& field) const {
    const int c = fieldIndex(field);
    if (c < 0 || r < 0 || r >= rowCount()) return {};
    const QVariantList& row = m_rows[size_t(r)];
    return c < row.size() ? row[c] : QVariant();
}

// A row longer than the field list is kept whole, but its extra values can't be reached by field
// name.
void DataTable::addRow(QVariantList values) {
    while (values.size() < m_fields.size()) values << QVariant();
    m_rows.push_back(std::move(values));
}

void DataTable::setMoneyField(const QString& name, bool money) {
    const int c = fieldIndex(name);
    if (c < 0) return;
    // Flags exist only once a column has been declared; resizing keeps those already set, and
    // isMoneyField reads a missing one as false.
    if (m_money.size() < size_t(m_fields.size())) m_money.resize(size_t(m_fields.size()), false);
    m_money[size_t(c)] = money;
}

bool DataTable::isMoneyField(int column) const {
    return column >= 0 && size_t(column) < m_money.size() && m_money[size_t(column)];
}

namespace {
bool isDecimalType(int id) {
    return id == QMetaType::Double || id == QMetaType::Float;
}
}  // namespace

QString plainText(const QVariant& value, bool money) {
    if (!value.isValid() || value.isNull()) return {};
    const int id = value.typeId();
    if (id == qMetaTypeId<Money>()) return value.value<Money>().toPlainText();
    if (money) {
        // NUMERIC comes back as a double (SQLite) or as its decimal text (PostgreSQL).
        if (id == QMetaType::QString) {
            Money m;
            // Text that doesn't parse as money is passed on unchanged rather than turned into an
            // amount.
            if (Money::tryParse(value.toString(), m)) return m.toPlainText();
            return value.toString();
        }
        return Money::fromVariant(value).toPlainText();
    }
    if (isDecimalType(id)) {
        const double d = value.toDouble();
        // Values of 9.0e14 and above skip Money: 1e15 falls to the next line, whose 17 significant
        // digits are enough to read the same double back.
        if (std::isfinite(d) && std::fabs(d) < 9.0e14) return Money::fromDouble(d).toPlainText();
        return QString::number(d, 'g', 17);
    }
    switch (id) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QByteArray: return {};   // pictures and documents are not cell text
    default: return value.toString();
    }
}

}  // namespace clinic
