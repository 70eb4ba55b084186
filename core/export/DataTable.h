#pragma once
// A list of rows with named fields, as a window holds it: what a workbook export writes and
// what a report template reads as a list section. Built from an executed query (field names
// come from the query even when it returned no rows), from a grid's model, or by hand.
#include "core/concurrent/Progress.h"
#include "core/db/Database.h"

#include <QMetaType>
#include <QStringList>
#include <QVariantList>
#include <vector>

class QAbstractItemModel;

namespace clinic {

class DataTable {
public:
    DataTable() = default;
    explicit DataTable(QStringList fields) : m_fields(std::move(fields)) {}

    // Reads every row of an executed SELECT (db.exec(...)), in its order.
    static DataTable fromQuery(QSqlQuery& query) { return fromQuery(query, progress::none()); }
    static DataTable fromQuery(QSqlQuery&& query) { return fromQuery(query); }
    // The same, counting the rows to `progress` as they are read (of the result's size where
    // the engine knows it); a stop ends the reading, and whoever stopped it drops the rows.
    static DataTable fromQuery(QSqlQuery& query, progress::Progress& progress);
    static DataTable fromQuery(QSqlQuery&& query, progress::Progress& progress) { return fromQuery(query, progress); }
    // Rows already read; fields from the first row, or the given names when there are none.
    static DataTable fromRows(const Rows& rows, const QStringList& fieldsWhenEmpty = {});
    // A grid's model: the horizontal header titles (DisplayRole) are the field names, the
    // EditRole data the values.
    static DataTable fromModel(const QAbstractItemModel& model);

    const QStringList& fields() const { return m_fields; }
    int fieldCount() const { return int(m_fields.size()); }
    int rowCount() const { return int(m_rows.size()); }
    const QVariantList& row(int r) const { return m_rows[size_t(r)]; }
    const std::vector<QVariantList>& rows() const { return m_rows; }
    // Column index by name, case-insensitively; -1 when absent.
    int fieldIndex(const QString& name) const;
    QVariant value(int r, const QString& field) const;

    // A row of values in field order; short rows are padded with NULLs.
    void addRow(QVariantList values);

    // Declares a column as money: its values are read through clinic::Money wherever the
    // table is shown (reports) or written (workbooks). Money values (QVariant holding
    // clinic::Money) need no declaration.
    void setMoneyField(const QString& name, bool money = true);
    bool isMoneyField(int column) const;

private:
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
    std::vector<bool> m_money;
};

// The plain text of one value as files receive it: NULL gives "", money and decimals their
// plain money text ("12345.5", never "12345.5000" or "1.23e+04"), dates "yyyy/MM/dd",
// date-times "yyyy/MM/dd HH:mm:ss", everything else its own text.
QString plainText(const QVariant& value, bool money = false);

}  // namespace clinic
