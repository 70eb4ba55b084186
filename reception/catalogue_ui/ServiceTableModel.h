#pragma once
// A read-only list of tariff rows for the grids of the tariff window and the service
// picker: the columns given by name, amounts grouped by threes, flags shown as "+",
// insurer, department, category and user names by lookup.
#include "reception/catalogue/ServiceRow.h"
#include <QAbstractTableModel>
#include <QHash>
#include <vector>

namespace clinic::reception::catalogue {

class ServiceTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Column keys: darmanha column names, and "name_bimeh", "name_bakhsh",
    // "Name_Tabagheh_Darman", "name_user" for the looked-up names.
    ServiceTableModel(QStringList columns, QHash<QString, QString> captions, QObject* parent = nullptr);

    void setRows(std::vector<ServiceRow> rows);
    const std::vector<ServiceRow>& rows() const { return m_rows; }
    const ServiceRow* rowAt(int r) const { return r >= 0 && r < int(m_rows.size()) ? &m_rows[size_t(r)] : nullptr; }
    int indexOfCode(qint64 code_darman) const;
    const QStringList& columnKeys() const { return m_columns; }
    // Names shown for codes (read once by the window).
    void setLookups(Database& db);
    // Sorts by a column: ascending, or descending when already ascending by it.
    void sortByColumn(int column);
    void sortBy(int column, bool ascending);
    int sortedColumn() const { return m_sortColumn; }
    bool sortedAscending() const { return m_ascending; }

    int rowCount(const QModelIndex& = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // The value of a column of a row as the grid shows it (also for prints).
    QString displayText(const ServiceRow& s, const QString& key) const;
    static QVariant rawValue(const ServiceRow& s, const QString& key);
    // The Persian caption of a catalogue column (grid headers, the tariff window's boxes).
    static QString caption(const QString& column);

private:
    QStringList m_columns;
    QHash<QString, QString> m_captions;
    std::vector<ServiceRow> m_rows;
    QHash<qint64, QString> m_insurers, m_departments, m_categories, m_users;
    int m_sortColumn = -1;
    bool m_ascending = true;
};

}  // namespace clinic::reception::catalogue
