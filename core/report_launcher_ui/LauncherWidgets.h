#pragma once
// Small pieces of the launcher's windows: a read-only model over a DataTable, the window
// place files, and the several-choice picker of departments, insurers and doctors.
#include "core/export/DataTable.h"

#include <QAbstractTableModel>
#include <QDialog>

class QListWidget;
class QWidget;

namespace clinic::reportlauncher {

class DataTableModel : public QAbstractTableModel {
public:
    explicit DataTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void setTable(DataTable t);
    const DataTable& table() const { return m_table; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    DataTable m_table;
};

// Restores top, left, height and width from the window's place file when it holds four
// numbers; saves them there (folders created).
void restorePlace(QWidget* w, const QString& name);
void savePlace(const QWidget* w, const QString& name);

// A list with a tick per row; OK hands back the ticked codes and names in list order.
class MultiPickDialog : public QDialog {
public:
    MultiPickDialog(const QString& title, const Rows& rows, const QString& codeColumn, const QString& nameColumn,
                    QWidget* parent = nullptr);
    QList<qint64> codes() const;
    QStringList names() const;

private:
    QListWidget* m_list;
};

}  // namespace clinic::reportlauncher
